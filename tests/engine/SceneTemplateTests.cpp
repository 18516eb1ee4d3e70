// A scene file loaded again is built into a template and copied: each load
// is a fresh scene, told the same problems, updating in the order a fresh
// build would, and a file that could not be read is tried again.

#include "EngineFixture.h"

#include "engine/ui/Text.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The override adds a component to an object the base made first: it wakes
// and starts first, in tree order, but a fresh build makes it last, so it
// updates after the second object's.
const char* kBase = R"(<Layout>
  <Object name="First"><Image/></Object>
  <Object name="Second"><Recorder label="second"/><Text text="base"/></Object>
</Layout>)";
const char* kStory = R"(<Scene extends="Layouts/Base">
  <Override path="First"><Recorder label="added"/></Override>
  <Override path="Second"><Text text="story" colr="#ffffff"/></Override>
  <Object name="Menu"><Button><OnClick target="Second" method="Hit"/></Button></Object>
</Scene>)";

class TemplateTest : public EngineTest {
 protected:
  void SetUp() override {
    Write("Layouts/Base.xml", kBase);
    Scenes({{"Story", kStory}, {"Other", "<Scene><Object name=\"Other\"/></Scene>"}});
  }
  void StartAndUpdateOnce() {
    for (Recorder* r : Tree().FindAll<Recorder>()) r->noteUpdates = true;
    Frames(1);
  }
};

TEST_F(TemplateTest, EveryLoadIsAFreshSceneWithTheSameOrderAndProblems) {
  // Built, built into the template and copied, copied.
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    sink->Clear();
    Open("Story");
    EXPECT_EQ(At("Second").GetComponent<engine::Text>()->text, "story");
    EXPECT_THAT(Errors(), HasSubstr("[Scenes/Story:3] Second Text: unknown field \"colr\""));
    journal.clear();
    StartAndUpdateOnce();
    EXPECT_THAT(journal, ElementsAre("added:Start", "second:Start", "second:Update", "added:Update",
                                     "second:LateUpdate", "added:LateUpdate"));
    // The listener reaches this load's object.
    journal.clear();
    At("Menu").GetComponent<engine::Button>()->Press();
    EXPECT_THAT(journal, ElementsAre("second:Hit"));
    // What this load's run changes stays with it.
    At("Second").GetComponent<engine::Text>()->text = "changed";
    At("First").SetActive(false);
    Open("Other");
  }
}

TEST_F(TemplateTest, AFileThatCouldNotBeReadIsTriedAgain) {
  Scenes({{"Late", "<Scene><Object name=\"A\">"}});
  EXPECT_FALSE(Tree().LoadSceneNow("Late"));
  Write("Scenes/Late.xml", "<Scene><Object name=\"A\"/></Scene>");
  EXPECT_TRUE(Tree().LoadSceneNow("Late"));
  EXPECT_NE(Tree().Find("A"), nullptr);
}

}  // namespace
}  // namespace enginetest

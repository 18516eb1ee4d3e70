// Scene files, the build list, scene changes at the frame boundary,
// background loading and content errors.

#include "EngineFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Feeds small scene files, written as text, to the scene tree and checks what is built, when one
// scene replaces another and what is logged for faulty content. A test lists its scenes, opens one
// and advances frames; the recorders' journal then shows the order of lifecycle calls, and the log
// shows the errors. The three scenes here reuse the object name Local with different labels, so a
// lookup by path reveals which scene is live. Faulty content is tried in two strengths: a bad
// element inside a readable file, which leaves the rest standing, and a file that yields no scene.
const char* kFirst = R"(<Scene><Object name="Keeper"><Recorder label="keeper"/></Object>
  <Object name="Local"><Recorder label="first"/></Object></Scene>)";
const char* kSecond = R"(<Scene><Object name="Local"><Recorder label="second"/></Object></Scene>)";
const char* kThird = R"(<Scene><Object name="Local"><Recorder label="third"/></Object></Scene>)";

TEST_F(EngineTest, SceneChangesApplyAtTheFrameBoundaryAndTheLastRequestWins) {
  // The order of this list sets the build indices: First is 0, Second 1 and Third 2, which is why
  // LoadScene(2) below leads to "Third#2".
  Scenes({{"First", kFirst}, {"Second", kSecond}, {"Third", kThird}});
  Open("First");
  // Marked after opening and before the change is requested; without it Keeper would go away
  // together with First.
  Tree().DontDestroyOnLoad(At("Keeper"));
  std::vector<std::string> loaded;
  Tree().OnSceneLoaded(0, [&](const engine::SceneInfo& info) { loaded.push_back(info.name + "#" + std::to_string(info.buildIndex)); });
  journal.clear();

  // Both requests are accepted and return true, yet the second replaces the first: Second is not
  // loaded in between, as the single entry in loaded shows.
  EXPECT_TRUE(Tree().LoadScene("Second"));
  EXPECT_TRUE(Tree().LoadScene(2));
  EXPECT_EQ(Tree().ActiveScene().name, "First");  // nothing changes before the frame ends
  Frames(1);
  EXPECT_EQ(Tree().ActiveScene().name, "Third");
  EXPECT_THAT(loaded, ElementsAre("Third#2"));
  // The old scene still gets its Start calls in this frame, then it is torn down, and only then
  // does the new one wake. There is no third:Start yet, since that waits for the next frame, and
  // no keeper:OnDisable, since Keeper survives.
  EXPECT_THAT(journal, ElementsAre("keeper:Start", "first:Start", "first:OnDisable", "first:OnDestroy",
                                   "third:Awake", "third:OnEnable"));
  EXPECT_NE(Tree().Find("Keeper"), nullptr);  // kept across the load

  EXPECT_FALSE(Tree().LoadScene("Nowhere"));
  EXPECT_FALSE(Tree().LoadScene(7));
  EXPECT_TRUE(sink->Contains("scene \"Nowhere\" is not in the build list"));
  EXPECT_TRUE(sink->Contains("no scene at build index 7"));
}

TEST_F(EngineTest, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  Scenes({{"First", kFirst}, {"Second", kSecond}});
  Open("First");
  auto load = Tree().LoadSceneAsync("Second");
  ASSERT_TRUE(load);
  // Has to be set before the frames run, or the load would activate as soon as it was ready.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    progress.push_back(load->progress);
  }
  // The first frame reports 0.1, the second reaches 0.9, and there it stays for as long as
  // activation is held back. The floats are compared exactly, so the loader must set these very
  // values.
  EXPECT_THAT(progress, ElementsAre(0.1F, 0.9F, 0.9F, 0.9F, 0.9F));
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(Tree().ActiveScene().name, "First");
  // Second's own Local is built by now, but a path lookup must still reach the object of the
  // active scene.
  EXPECT_EQ(At("Local").GetComponent<Recorder>()->label, "first");
  // The new scene's objects exist already but have not woken.
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("second:Awake")));

  load->allowSceneActivation = true;
  // One frame is enough after the permission, because the objects are already built and only the
  // switch remains.
  Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(load->progress, 1.0F);
  EXPECT_EQ(Tree().ActiveScene().name, "Second");
  EXPECT_EQ(At("Local").GetComponent<Recorder>()->label, "second");
}

TEST_F(EngineTest, ObjectsRectsAndComponentFieldsAreRead) {
  // The scene names the picture without its extension, and the last part of that path, dot,
  // becomes the sprite's name.
  Write("Pictures/dot.png", "");  // resolved but unread: size 0
  Scenes({{"Main", R"(<Scene>
    <Object name="Canvas" tag="Root">
      <Rect stretch="true"/>
      <Object name="Title">
        <Rect anchor="0.5 0" pivot="0.5 0" pos="0 40" size="400 60" rotation="15" scale="2 1"/>
        <Text text="Hello" size="32" color="#ff000080" align="UpperRight" rich="false"/>
      </Object>
      <Object name="Dot"><Image sprite="Pictures/dot" color="0 1 0"/></Object>
    </Object>
  </Scene>)"}});
  Open("Main");
  // Checked first, so that a field that could not be read shows up as its message and not just as
  // a wrong value further down.
  EXPECT_EQ(Errors(), "");
  const auto& rect = At("Canvas/Title").Rect();
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{0, 40}));
  EXPECT_EQ(rect.sizeDelta, (engine::Vec2{400, 60}));
  EXPECT_EQ(rect.localScale, (engine::Vec2{2, 1}));
  EXPECT_EQ(rect.rotation, 15);
  const auto* text = At("Canvas/Title").GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Hello");
  EXPECT_EQ(text->fontSize, 32);
  EXPECT_EQ(text->alignment, engine::render::TextAlign::UpperRight);
  // The fourth pair of hex digits is alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(text->color.a, 128 / 255.0, 1e-6);
  EXPECT_FALSE(text->richText);
  const auto* image = At("Canvas/Dot").GetComponent<engine::Image>();
  ASSERT_TRUE(image->sprite.has_value());
  EXPECT_EQ(image->sprite->name, "dot");
  // Three numbers were given for the colour, so alpha falls back to 1.
  EXPECT_EQ(image->color, (engine::ColorF{0, 1, 0, 1}));
  // Title: its pivot (top middle) sits 40 px below the middle of the screen's top edge.
  const engine::Vec2 pivot = At("Canvas/Title").WorldMatrix().Apply({0, 0});
  // Rotation and scale act about the pivot and so do not move it. The anchor gives x = 0.5 * 540 =
  // 270, and the position adds 40 to y = 0.
  EXPECT_NEAR(pivot.x, 270, 1e-3);
  EXPECT_NEAR(pivot.y, 40, 1e-3);
}

// One faulty piece of scene content. The name becomes part of the test's name, the body is pasted
// between two sound objects, and logged is a part of the message that must appear.
struct BadContent {
  const char* name;
  const char* body;
  const char* logged;
};

class ContentErrors : public EngineTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrors, AreLoggedWithFileAndThingAndTheRestIsBuilt) {
  const BadContent& bad = GetParam();
  Write("Animators/Good.xml", R"(<AnimatorController><Bool name="IsOpen"/><Layer default="A"><State name="A"/></Layer></AnimatorController>)");
  // The bad piece sits between Before and After, so finding After later proves that building went
  // on past the error.
  Scenes({{"Main", std::string("<Scene>\n<Object name=\"Before\"/>\n") + bad.body +
                       "\n<Object name=\"After\"><Recorder label=\"after\"/></Object>\n</Scene>"}});
  Open("Main");
  EXPECT_THAT(Errors(), HasSubstr(bad.logged)) << bad.name;
  EXPECT_THAT(Errors(), HasSubstr("Scenes/Main")) << bad.name;
  EXPECT_NE(Tree().Find("Before"), nullptr);
  EXPECT_NE(Tree().Find("After"), nullptr);
}

// The "method" case names After, which stands later in the file than the button. Its message
// complains about the method and not the path, so listener targets must be looked up once the
// later objects exist.
INSTANTIATE_TEST_SUITE_P(
    Scene, ContentErrors,
    ::testing::Values(
        BadContent{"component", R"(<Object name="X"><Wobbler/></Object>)", "X: unknown component \"Wobbler\""},
        BadContent{"field", R"(<Object name="X"><Text colr="#fff"/></Object>)", "X Text: unknown field \"colr\""},
        BadContent{"value", R"(<Object name="X"><Text size="big"/></Object>)", "field \"size\": \"big\" is not a whole number"},
        BadContent{"path", R"(<Object name="X"><Toggle graphic="Nowhere/Mark"/></Object>)", "unknown path \"Nowhere/Mark\""},
        BadContent{"sprite", R"(<Object name="X"><Image sprite="Sheets/None#star"/></Object>)", "unknown sprite \"Sheets/None#star\""},
        BadContent{"controller", R"(<Object name="X"><Animator controller="Animators/Gone"/></Object>)", "unknown animator controller \"Animators/Gone\""},
        BadContent{"method", R"(<Object name="X"><Button><OnClick target="After" method="Fly"/></Button></Object>)", "unknown method \"Fly\" on \"After\""},
        BadContent{"listener target", R"(<Object name="X"><Button><OnClick target="Ghost" method="Hit"/></Button></Object>)", "listener target: unknown path \"Ghost\""},
        BadContent{"include", R"(<Object name="X"><Include layout="Layouts/Missing"/></Object>)", "[Layouts/Missing] cannot read"},
        BadContent{"rect", R"(<Object name="X"><Rect pos="left"/></Object>)", "X <Rect>: field \"pos\": \"left\" is not readable"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "listener target" becomes
      // listener_target.
      std::string name = info.param.name;
      for (char& c : name) if (c == ' ') c = '_';
      return name;
    });

TEST_F(EngineTest, BrokenOrMissingSceneFilesAreReportedWithoutAScene) {
  Scenes({{"Broken", "<Scene><Object name=\"A\">"}, {"Wrong", "<Level/>"}});
  // LoadSceneNow gives its result at once, without a frame. Missing is not in the list above and
  // is reported as a file that cannot be read.
  EXPECT_FALSE(Tree().LoadSceneNow("Broken"));
  EXPECT_FALSE(Tree().LoadSceneNow("Wrong"));
  EXPECT_FALSE(Tree().LoadSceneNow("Missing"));
  EXPECT_THAT(Errors(), HasSubstr("[Scenes/Broken:1] broken XML"));
  EXPECT_THAT(Errors(), HasSubstr("[Scenes/Wrong] root element must be <Scene> or <Layout>"));
  EXPECT_THAT(Errors(), HasSubstr("[Scenes/Missing] cannot read"));
  // Broken opens an object A before its XML ends, so this also covers objects met before the
  // error.
  EXPECT_EQ(Tree().ObjectCount(), 0U);  // nothing half-built is left registered
}

TEST_F(EngineTest, ASceneExtendsABaseLayoutAndIncludesTemplates) {
  Write("Layouts/Stage.xml", R"(<Layout>
    <Object name="Canvas">
      <Object name="Panel"><Text text="base"/></Object>
      <Object name="Old"/>
    </Object>
    <Object name="Aplikacija"><Recorder label="app"/></Object>
  </Layout>)");
  Write("Layouts/Actor.xml", R"(<Layout><Object name="Holder"><Object name="Image"/></Object></Layout>)");
  Scenes({{"Story", R"(<Scene extends="Layouts/Stage">
    <Override path="Canvas/Panel" tag="Center">
      <Text text="story"/>
      <Object name="Actor_Me"><Include layout="Layouts/Actor"/></Object>
    </Override>
    <Remove path="Canvas/Old"/>
    <Object name="Extra"/>
  </Scene>)"},
          {"Loop", R"(<Scene><Object name="A"><Include layout="Layouts/Loop"/></Object></Scene>)"}});
  // Loop includes itself below B, so expanding it would not end without the limit that the message
  // below speaks of.
  Write("Layouts/Loop.xml", R"(<Layout><Object name="B"><Include layout="Layouts/Loop"/></Object></Layout>)");
  Open("Story");
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(At("Canvas/Panel").GetComponent<engine::Text>()->text, "story");
  // The override's Text changes the one from the base layout; were it added as a new component,
  // the count would be 2.
  EXPECT_EQ(At("Canvas/Panel").GetComponents<engine::Text>().size(), 1U);
  EXPECT_EQ(At("Canvas/Panel").Tag(), "Center");
  // The included layout's root objects become children of the object holding the Include, and the
  // Layout element itself adds no level to the path.
  EXPECT_NE(Tree().Find("Canvas/Panel/Actor_Me/Holder/Image"), nullptr);
  EXPECT_EQ(Tree().Find("Canvas/Old"), nullptr);
  EXPECT_NE(Tree().Find("Aplikacija"), nullptr);
  EXPECT_NE(Tree().Find("Extra"), nullptr);

  Open("Loop");
  EXPECT_THAT(Errors(), HasSubstr("includes itself or nests too deep"));
  // The levels built before the include was refused stay in the scene.
  EXPECT_NE(Tree().Find("A/B"), nullptr);
}

}  // namespace
}  // namespace enginetest

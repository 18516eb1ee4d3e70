// Animator controllers: parameters, transitions on conditions and clip
// ends, clips that move, fade and show, and events that call methods.

#include "EngineFixture.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* kPanel = R"(<AnimatorController>
  <Bool name="IsOpen"/>
  <Int name="mode" default="0"/>
  <Trigger name="Shake"/>
  <Clip name="Opening" length="0.4">
    <Track property="scale"><Key t="0" v="0"/><Key t="0.4" v="1"/></Track>
    <Track path="Badge" property="active"><Key t="0" v="0"/><Key t="0.2" v="1"/></Track>
    <Track path="Badge" property="alpha"><Key t="0" v="0"/><Key t="0.4" v="1"/></Track>
    <Event t="0.2" method="HitInt" int="1"/>
    <Event t="0.4" method="HitText" text="opened"/>
  </Clip>
  <Clip name="Wobble" length="0.2" loop="true">
    <Track property="rotation"><Key t="0" v="0"/><Key t="0.2" v="-20"/></Track>
    <Event t="0" method="Hit"/>
  </Clip>
  <Layer name="Base" default="Closed">
    <State name="Closed"/>
    <State name="Opening" clip="Opening"/>
    <State name="Open"/>
    <State name="Kiss"/>
    <Transition from="Closed" to="Opening"><If bool="IsOpen"/></Transition>
    <Transition from="Opening" to="Open" onEnd="true"/>
    <Transition from="Open" to="Closed"><If bool="IsOpen" is="false"/></Transition>
    <Transition from="Any" to="Kiss"><If int="mode" equals="1"/></Transition>
  </Layer>
  <Layer name="Shake" default="Still">
    <State name="Still"/>
    <State name="Wobble" clip="Wobble"/>
    <Transition from="Still" to="Wobble"><If trigger="Shake"/></Transition>
  </Layer>
</AnimatorController>)";

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    Write("Animators/Panel.xml", kPanel);
    Scenes({{"Main", R"(<Scene>
      <Object name="Panel"><Animator controller="Animators/Panel"/><Recorder label="panel"/>
        <Object name="Badge"><Image/></Object>
      </Object>
    </Scene>)"}});
    Open("Main");
    animator = At("Panel").GetComponent<engine::Animator>();
    Frames(1);
    journal.clear();
  }
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolOpensThePanelAndTheClipEndMovesOn) {
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  EXPECT_EQ(animator->CurrentStateName(1), "Still");
  animator->SetBool("IsOpen", true);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Opening");
  EXPECT_FLOAT_EQ(At("Panel").Rect().localScale.x, 0);
  EXPECT_FALSE(At("Panel/Badge").ActiveSelf());
  Frames(2);  // 0.2 s into the clip
  EXPECT_FLOAT_EQ(At("Panel").Rect().localScale.x, 0.5F);
  EXPECT_TRUE(At("Panel/Badge").ActiveSelf());
  EXPECT_NEAR(At("Panel/Badge").GetComponent<engine::Image>()->color.a, 0.5, 1e-5);
  EXPECT_THAT(journal, ElementsAre("panel:HitInt 1"));
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("panel:HitInt 1", "panel:HitText opened"));
  EXPECT_EQ(animator->CurrentStateName(), "Opening");  // ends this frame, moves on the next
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  EXPECT_TRUE(animator->IsInState("Open"));

  animator->SetBool("IsOpen", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndAnyStateTransitionsWin) {
  animator->SetTrigger("Shake");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(1), "Wobble");
  Frames(5);  // the looping clip raises its start event once per round
  EXPECT_THAT(journal, ElementsAre("panel:Hit", "panel:Hit", "panel:Hit"));
  EXPECT_LT(At("Panel").Rect().rotation, 0);

  animator->SetBool("IsOpen", true);
  animator->SetInteger("mode", 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Kiss");
  EXPECT_EQ(animator->GetInteger("mode"), 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Kiss");  // no restart of the state it is in
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndEnablingStartsOver) {
  animator->SetBool("IsClosed", true);
  animator->SetTrigger("IsOpen");  // a bool, not a trigger
  EXPECT_THAT(sink->Lines().back().text, HasSubstr("no trigger parameter \"IsOpen\" in Animators/Panel"));
  EXPECT_TRUE(sink->Contains("no bool parameter \"IsClosed\""));

  animator->SetBool("IsOpen", true);
  Frames(2);
  At("Panel").SetActive(false);
  At("Panel").SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  EXPECT_FALSE(animator->GetBool("IsOpen"));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsReported) {
  Write("Animators/Lonely.xml", R"(<AnimatorController>
    <Clip name="Beep" length="0.1"><Event t="0.05" method="Nobody"/></Clip>
    <Layer default="Beep"><State name="Beep" clip="Beep"/><State name="Broken" clip="Missing"/></Layer>
  </AnimatorController>)");
  auto* lonely = At("Panel/Badge").AddComponent<engine::Animator>();
  lonely->controller = Tree().GetAssets().Controller("Animators/Lonely");
  ASSERT_NE(lonely->controller, nullptr);
  lonely->SetEnabled(false);
  lonely->SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(sink->Contains("event \"Nobody\" of clip \"Beep\" has no receiver on \"Panel/Badge\""));
  EXPECT_TRUE(sink->Contains("state \"Broken\" names unknown clip \"Missing\""));
}

}  // namespace
}  // namespace enginetest

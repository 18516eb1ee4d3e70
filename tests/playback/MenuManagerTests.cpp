// The menu manager's operations on one animator.

#include "PlaybackFixture.h"
#include "engine/anim/Animator.h"
#include "shell/MenuManager.h"

namespace playbacktest {
namespace {

// Runs a MenuManager against one panel Animator in a small scene written for these tests, and
// checks what its open, stop, trigger and reopen calls leave behind. SetUp builds the scene; the
// tests call the manager directly, then read the IsOpen parameter or the current state. Frames run
// only where a trigger must be taken up or a delay must pass.
class SingleAnimator : public PlaybackTest {
 protected:
  void SetUp() override {
    // Has to come first: Write goes to the current content folder, which is the shared fixture
    // until the copy exists. The files must also be in place before the first Tree(), which loads
    // the build list.
    CopyFixture();
    Write("Animators/Toggle.xml", R"(<AnimatorController>
        <Bool name="IsOpen" default="false"/><Trigger name="IsOpenTrigger"/>
        <Layer name="Base" default="Closed">
          <State name="Closed"/><State name="Open"/><State name="Bounced"/>
          <Transition from="Closed" to="Open"><If bool="IsOpen" is="true"/></Transition>
          <Transition from="Open" to="Closed"><If bool="IsOpen" is="false"/></Transition>
          <Transition from="Any" to="Bounced"><If trigger="IsOpenTrigger"/></Transition>
        </Layer></AnimatorController>)");
    Write("Scenes/Menus.xml", R"(<Scene><Object name="Canvas"><MenuManager/>
        <Object name="Panel"><Animator controller="Animators/Toggle"/></Object></Object></Scene>)");
    Write("Scenes/BuildList.xml", R"(<BuildList><Scene name="Menus"/></BuildList>)");
    ASSERT_TRUE(Tree().LoadSceneNow("Menus"));
    Frames(1);
    menu = At("Canvas").GetComponent<game::MenuManager>();
    panel = At("Canvas/Panel").GetComponent<engine::Animator>();
  }
  game::MenuManager* menu = nullptr;
  engine::Animator* panel = nullptr;
};

TEST_F(SingleAnimator, OpenSaysWhetherAnOpeningStarts) {
  EXPECT_TRUE(menu->PlayOpenSingleAnimaton(panel));
  EXPECT_TRUE(panel->GetBool("IsOpen"));
  EXPECT_FALSE(menu->PlayOpenSingleAnimaton(panel));
  menu->PlayStopSingleAnimaton(panel);
  EXPECT_FALSE(panel->GetBool("IsOpen"));
  EXPECT_FALSE(menu->PlayOpenSingleAnimaton(nullptr));
}

TEST_F(SingleAnimator, TriggerFiresTheOpenTrigger) {
  menu->PlayOpenSingleAnimatonTrigger(panel);
  Frames(1);
  EXPECT_EQ(panel->CurrentStateName(), "Bounced");
}

TEST_F(SingleAnimator, ReopenClosesAndOpensAgainAfterTheRefreshDelay) {
  menu->PlayReOpenAnimation(panel);
  EXPECT_TRUE(panel->GetBool("IsOpen"));  // a closed panel just opens

  // Closes the panel and leaves a reopen pending. The waits below add up to 0.7 s from here, past
  // the delay of roughly 0.5 s, so a reopen that survived would set IsOpen again after the stop.
  menu->PlayReOpenAnimation(panel);
  EXPECT_FALSE(panel->GetBool("IsOpen"));
  Wait(0.3F);
  menu->PlayReOpenAnimation(panel);  // closed again: opens now, and the pending reopen is dropped
  EXPECT_TRUE(panel->GetBool("IsOpen"));
  menu->PlayStopSingleAnimaton(panel);
  Wait(0.4F);
  EXPECT_FALSE(panel->GetBool("IsOpen"));

  menu->PlayOpenSingleAnimaton(panel);
  // The two waits bracket the delay: still closed at 0.45 s, open by 0.55 s.
  menu->PlayReOpenAnimation(panel);
  Wait(0.45F);
  EXPECT_FALSE(panel->GetBool("IsOpen"));
  Wait(0.1F);
  EXPECT_TRUE(panel->GetBool("IsOpen"));
}

}  // namespace
}  // namespace playbacktest

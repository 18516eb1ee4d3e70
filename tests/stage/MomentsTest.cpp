// Per-actor animations, the clock, the kiss and the flower.
#include "StageFixture.h"
#include "engine/ui/ParticleSystem.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kClock = "Canvas/Panel/Talk/Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock";

// Reads the stored angle as it is, without folding it into one turn, so 0 and 360 count as
// different results. The path must exist.
float Turn(engine::SceneTree& tree, const std::string& path) { return tree.Find(path)->Rect().rotation; }

TEST_F(StageTest, ClockHandsTurnClockwiseFromTwelve) {
  Open();
  // The clock is set on whoever is on stage, so the actor that owns one has to be put there first.
  Actors().SetActor(Speak("Narator_Clock"));
  struct Case {
    int h, min;
    float hour, minute;
  };
  // Angles count down from a full turn: the hour hand is 360 - 30 * h - min / 2 and the minute
  // hand 360 - 6 * min. For 3:30 that gives 360 - 90 - 15 = 255 and 360 - 180 = 180. Hours are not
  // reduced to a twelve-hour dial, so 0:00 leaves the hour hand at 360 and 12:00 at 0, the same
  // picture with different numbers.
  const Case cases[] = {{3, 30, 255, 180}, {0, 0, 360, 360}, {12, 0, 0, 360}, {9, 45, 67.5F, 90}, {6, 15, 172.5F, 270}};
  for (const Case& c : cases) {
    Actors().ClockSet(c.h, c.min);
    EXPECT_FLOAT_EQ(Turn(*tree, kClock + "/mala"), c.hour) << c.h << ":" << c.min;
    EXPECT_FLOAT_EQ(Turn(*tree, kClock + "/velika"), c.minute) << c.h << ":" << c.min;
  }
}

TEST_F(StageTest, TheSpinningClockRunsToFortyHoursRestartsOnRequestAndStopsWithoutAClock) {
  Open();
  Actors().SetActor(Speak("Narator_Clock"));
  Actors().AnimationClock(true);
  // Ninety steps make 1:30, which puts the minute hand at 360 - 6 * 30 = 180.
  Frames(90);  // one minute step per frame
  EXPECT_EQ(Actors().ClockTime(), std::make_pair(1, 30));
  EXPECT_FLOAT_EQ(Turn(*tree, kClock + "/velika"), 180);

  // Asking again while the clock still runs starts it over. The time is read before another frame,
  // so the reset happens in the call itself and not at the next step.
  Actors().AnimationClock(true);
  EXPECT_EQ(Actors().ClockTime(), std::make_pair(0, 0));
  // Forty hours are 40 * 60 = 2400 minutes; one frame fewer would reach 40:00 but leave the
  // routine still listed as running.
  Frames(2401);  // 2400 steps, then the routine sees 40:00 and ends
  EXPECT_EQ(Actors().ClockTime(), std::make_pair(40, 0));
  EXPECT_FALSE(Actors().IsRoutineRunning("AnimaClock"));

  Actors().AnimationClock(true);
  Frames(5);
  EXPECT_TRUE(Actors().IsRoutineRunning("AnimaClock"));
  Actors().SetActor(Speak("Ana"));  // no clock on this actor: the routine ends at its next step
  Frames(2);
  EXPECT_FALSE(Actors().IsRoutineRunning("AnimaClock"));

  Actors().SetActor(Speak("Narator_Clock"));
  Actors().AnimationClock(true);
  // Starting and stopping within one frame leaves no step behind: the time is still 0:00 three
  // frames later.
  Actors().AnimationClock(false);
  Frames(3);
  EXPECT_EQ(Actors().ClockTime(), std::make_pair(0, 0));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, AnActorAnimationPlaysOnlyOnAnActorThatHasItAndIsClearedEitherWay) {
  struct Case {
    std::string pending, speaker;
    std::string opened;  // path below Talk that must be open, "" for none
    std::string error;
  };
  // Clock and Phone each appear once on an actor that has them and once on one that does not, so a
  // refusal depends on the actor and not on the word. A refusal is reported with both names.
  const Case cases[] = {
      {"Clock", "Narator_Clock", "Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock", ""},
      {"Clock", "Ana", "", "Neodgovarajuci format funkcije : Clock - za Glumca: Actor_Ana"},
      {"Phone", "Mark_Phone", "Actor_Mark_Phone/Phone", ""},
      {"Phone", "Me", "", "Neodgovarajuci format funkcije : Phone - za Glumca: Actor_Me"},
      {"SelfCloud", "Ana", "Actor_Ana/HolderTexBox/Cloud", ""},
      {"SchoolBell", "Ana", "", "Neodgovarajuci format funkcije : SchoolBell - za Glumca: Actor_Ana"},
      {"Dance", "Me", "", "Neodgovarajuci format funkcije : Dance - za Glumca: Actor_Me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending + " on " + c.speaker);
    // The scene is loaded again for each row, so an animation opened in one row cannot satisfy the
    // next.
    Open();
    Actors().SetActor(Speak(c.speaker));
    // Cleared after the actor is placed, so the errors and log lines checked below come from the
    // animation request alone.
    ClearLog();
    GlobalVariables::strAnimActor = c.pending;
    Actors().AnimationActorCurrActor();
    if (!c.opened.empty()) {
      EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/" + c.opened));
    }
    EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    // The start line is logged before the outcome counts: it is there for refused animations too.
    EXPECT_TRUE(Logged("+++++++++++ Pustamo animaciju : " + c.pending));
    // The request is used up whether or not it could be played; otherwise a refused one would be
    // tried again on the next line.
    EXPECT_EQ(GlobalVariables::strAnimActor, "none");
  }
  // The loop left the request at "none", which is an ordinary case with its own log line and not
  // an error.
  Actors().AnimationActorCurrActor();
  EXPECT_TRUE(Logged("Neman dodatnih animacija."));
}

TEST_F(StageTest, AThoughtCloudStaysUntilItsOwnStopAndTheMoneyRestarts) {
  Open();
  Actors().SetActor(Speak("Ana"));
  GlobalVariables::strAnimActor = "SelfCloud";
  Actors().AnimationActorCurrActor();
  // Leaving the stage closes only the player's cloud.
  Actors().SetActor(Speak("Me"));
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/Cloud"));
  GlobalVariables::strAnimActor = "SelfCloudStop";
  Actors().AnimationActorCurrActor();
  // Me is on stage here while the cloud belongs to Ana, so the stop goes by the cloud that was
  // opened and not by the current actor.
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/Cloud"));

  // The stop needs no one on stage: it closes the cloud opened last.
  Actors().SetActor(Speak("Ana"));
  GlobalVariables::strAnimActor = "SelfCloud";
  Actors().AnimationActorCurrActor();
  Actors().CloseAll();
  GlobalVariables::strAnimActor = "SelfCloudStop";
  Actors().AnimationActorCurrActor();
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/Cloud"));
  EXPECT_EQ(GlobalVariables::strAnimActor, "none");

  Actors().SetActor(Speak("Ana"));
  auto& money = *At("Canvas/Panel/Talk/Actor_Ana/Money").GetComponent<engine::ParticleSystem>();
  // Putting the actor on stage must not start the money by itself; this makes the later check
  // depend on the request.
  EXPECT_FALSE(money.IsPlaying());
  GlobalVariables::strAnimActor = "Money";
  Actors().AnimationActorCurrActor();
  EXPECT_TRUE(money.IsPlaying());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, ThePhoneClosesWhenItsActorLeavesAndTheMicFollowsOnlyThePlainNarrator) {
  Open();
  Actors().SetActor(Speak("Mark_Phone"));
  GlobalVariables::strAnimActor = "Phone";
  Actors().AnimationActorCurrActor();
  Actors().SetActor(Speak("Ana"));
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Mark_Phone/Phone"));

  const std::string mic = "/HolderTexBox/Image/Shadow/Mic";
  Actors().SetActor(Speak("Narator_Clock"));
  Actors().AnimationNaratorSet(true);
  // This narrator has a mic of his own, since IsOpen would throw for a missing path, so false
  // means the mic was deliberately left closed.
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Narator_Clock" + mic));
  Actors().SetActor(Speak("Narator"));
  Actors().AnimationNaratorSet(true);
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Narator" + mic));
  Actors().AnimationNaratorSet(false);
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Narator" + mic));
}

TEST_F(StageTest, AKissWaitsForTheAnswerPanelUnlessItIsAMove) {
  Open();
  engine::SceneObject& couple = At("Canvas/Panel/Talk/Me_Steven");
  engine::Animator& kiss = AnimatorAt("Canvas/Panel/Talk/Me_Steven");
  struct Case {
    std::string mode;
    int animatorMode;
    bool shown;
  };
  const Case cases[] = {{"Kiss", 1, false}, {"Slap", 2, false}, {"Push", 3, false}, {"Hug", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Mode and order are put back before each row. Without this, Hug, which changes nothing, would
    // still find the 3 left by Push and look like a success.
    kiss.SetInteger("mode", 0);
    couple.SetAsFirstSibling();
    Actors().KissAnimation("Steven", c.mode);
    // Until the answer panel finishes, the kiss exists only as a pending actor and mode.
    EXPECT_EQ(kiss.GetInteger("mode"), 0);
    Actors().CheckFinishChoiceser();
    EXPECT_EQ(kiss.GetInteger("mode"), c.animatorMode);
    // A known mode moves the couple to the last sibling index, which is the child count minus one.
    // The unknown Hug leaves it at the front where this row put it.
    EXPECT_EQ(couple.SiblingIndex() == static_cast<int>(couple.Parent()->ChildCount()) - 1, c.animatorMode != 0);
    // Pending values are cleared for Hug as well, so an unknown mode is dropped and cannot fire on
    // a later answer.
    EXPECT_EQ(Actors().PendingActor(), "none");
    EXPECT_EQ(Actors().PendingMode(), "none");
  }
  // None of the four modes activates the couple; Move does, and at once.
  EXPECT_FALSE(couple.ActiveSelf());
  Actors().KissAnimation("Steven", "Move");
  EXPECT_TRUE(couple.ActiveSelf());
  // Although Move has already shown the couple, its mode stays pending, so the next finished
  // answer panel still has it to act on.
  EXPECT_EQ(Actors().PendingMode(), "Move");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, AKissClipClearsTheStageRestoresItAndLetsTheStoryGoOn) {
  Open();
  Actors().SetActor(Speak("Ana"));
  // A third of a second passes before the list is cleared, so the calls from Ana's first entrance
  // are not counted with those of the kiss.
  Frames(20);
  // Kiss does not activate the couple itself, so the test shows it first to let its clip run.
  At("Canvas/Panel/Talk/Me_Steven").SetActive(true);
  calls.clear();
  Actors().KissAnimation("Steven", "Kiss");
  Actors().CheckFinishChoiceser();
  // Ten frames of 1/60 s are about 0.17 s, past the 0.1 s point of the clip.
  Frames(10);  // 0.1 s into the clip: the stage is cleared
  EXPECT_EQ(Actors().CurrentActorName(), "none");
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  Frames(60);
  EXPECT_EQ(Actors().CurrentActorName(), "Ana");
  // The kiss holds Next back while it takes the taps; Ana comes back in, so her slide hangs the bubble
  // again once it ends.
  EXPECT_THAT(calls, ElementsAre("TextBox.HoldNext", "TextBox.SetText \"\"", "TextBox.SetPosition Actor_Ana",
                                 "TextBox.SetText \"\"", "TextBox.Next", "TextBox.SetPosition Actor_Ana"));
  // After the clip the couple is back at the first index, undoing the move to the last one that
  // started the kiss.
  EXPECT_EQ(At("Canvas/Panel/Talk/Me_Steven").SiblingIndex(), 0);
}

TEST_F(StageTest, TheFlowerShowsAtOnceAndItsModeActsOnTheNextAnswer) {
  Open();
  engine::SceneObject& flower = At("Canvas/Panel/Talk/Flower_Pedro");
  Actors().FlowerAnimation("Pedro", "Move");
  EXPECT_TRUE(flower.ActiveSelf());
  // The last sibling index puts the flower after everything else under the same parent.
  EXPECT_EQ(flower.SiblingIndex(), static_cast<int>(flower.Parent()->ChildCount()) - 1);
  EXPECT_EQ(Actors().PendingActor(), "Pedro");
  // The flower leaves an actor and mode pending just as a kiss does, and the panel then looks for
  // the couple Me_Pedro. This scene has none, so an error is reported, yet the pending actor is
  // still cleared.
  Actors().CheckFinishChoiceser();
  EXPECT_THAT(Errors(), ElementsAre("ActorManager: no object \"Canvas/Panel/Talk/Me_Pedro\" for the Move animation"));
  EXPECT_EQ(Actors().PendingActor(), "none");

  // With no composite figure in the scene, restoring the stage hides the flower.
  tree->Destroy(At("Canvas/Panel/Talk/Me_Steven"));
  Frames(1);
  Actors().ShowCurrentActor(true);
  EXPECT_FALSE(flower.ActiveSelf());
}

TEST_F(StageTest, TheAnswerCoverMovesOutOfView) {
  Open();
  // Starting from the origin makes sure the final position comes from the call and not from the
  // scene.
  At("Canvas/Panel/Talk/BlackCoverChoiceser").Rect().anchoredPosition = {0, 0};
  Actors().FinishAnimationClock();
  EXPECT_EQ(At("Canvas/Panel/Talk/BlackCoverChoiceser").Rect().anchoredPosition, (engine::Vec2{0, 2000}));
}

}  // namespace
}  // namespace game::stagetest

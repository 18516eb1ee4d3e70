// Animation events and the object effects of the story driver.
#include "StageFixture.h"
#include "engine/ui/ParticleSystem.h"
#include "playback/stage/AnimationEventController.h"
#include "playback/stage/StageObjectEffects.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The object must already carry the controller, since the pointer is dereferenced unchecked; At
// supplies the object and throws when the path is unknown.
AnimationEventController& EventsOn(engine::SceneObject& object) {
  return *object.GetComponent<AnimationEventController>();
}

// The player comes in from the left and the other actors from the right, so the same slide
// direction means arriving for one and leaving for the other. An arrival hangs the bubble, a
// departure writes only a log line, and the answer panel does neither.
TEST_F(StageTest, SlideEndsHangTheBubbleOnlyUnderAnActorComingIn) {
  Open();
  struct Case {
    std::string object;
    bool leftToRight;
    std::string call;  // "" when only the log line is written
  };
  const Case cases[] = {
      {"Actor_Me", true, "TextBox.SetPosition Actor_Me"},
      {"Actor_Me", false, ""},
      {"Actor_Ana", true, ""},
      {"Actor_Ana", false, "TextBox.SetPosition Actor_Ana"},
      {"Choiceser", true, ""},
      {"Choiceser", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object + (c.leftToRight ? " left to right" : " right to left"));
    calls.clear();
    // Logged searches everything since the last clear. Actor_Ana leaves in the third row and
    // arrives in the fourth, so without this clear the departure line would still be found and
    // fail the arrival.
    ClearLog();
    AnimationEventController& events = EventsOn(At("Canvas/Panel/Talk/" + c.object));
    if (c.leftToRight)
      events.ActorFinishLeftToRigh();
    else
      events.ActorFinishRightToLeft();
    EXPECT_EQ(calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
    EXPECT_EQ(Logged("-+-" + c.object + " izlazi sa scene"), c.call.empty() && c.object != "Choiceser");
  }
}

TEST_F(StageTest, TheCoversEndLoadsWhereTheSceneChangeFlagPoints) {
  Open();
  AnimationEventController& events = EventsOn(At("Canvas/Panel/Talk/Choiceser"));
  // The last row feeds a value with no step of its own: 7 ends at home just as 0 does, so an
  // unknown flag falls back to the home step. ElementsAre also rules out a second transition after
  // the first.
  for (const auto& [flag, step] : std::vector<std::pair<int, std::string>>{
           {2, "GoToEndMenuAfterAnim"}, {1, "GoToNextSceneAfterAnima"}, {0, "GoToHomeAfterAnim"}, {7, "GoToHomeAfterAnim"}}) {
    calls.clear();
    GlobalVariables::isNextScene = flag;
    events.GoToNextScene();
    EXPECT_THAT(calls, ElementsAre("ScenaControler." + step)) << flag;
  }
}

TEST_F(StageTest, PanelAndKissEventsReachTheDriverTheActorsAndTheBubble) {
  Open();
  AnimationEventController& events = EventsOn(At("Canvas/Panel/Talk/Choiceser"));
  events.AnswerShow(2);
  // The slap is only noted here. ChoiceserFinish puts it on the couple's animator, where Slap
  // reads as mode 2, so the two calls have to stay in this order.
  Actors().KissAnimation("Steven", "Slap");
  events.ChoiceserFinish();
  EXPECT_EQ(AnimatorAt("Canvas/Panel/Talk/Me_Steven").GetInteger("mode"), 2);
  events.KissAnimationFinish();
  // No frame runs between these events, so the entries come from the direct calls and not from a
  // clip playing out.
  EXPECT_THAT(calls, ElementsAre("StoryManager.AnswerAnimation 2", "TextBox.HoldNext", "TextBox.Next"));

  events.SoundOn("Kiss");
  EXPECT_TRUE(Source("Sound/Kiss").IsPlaying());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, EffectObjectsShowAndHideOnRequest) {
  Open();
  StageObjectEffects effects(*tree);
  struct Case {
    std::function<void()> call;
    std::string object;
    bool shown;
  };
  // The rows share one scene and run in order, so each hiding row follows the row that showed the
  // same object and has something to hide. The switch text is case-sensitive: "on" is not "On" and
  // hides the ball.
  const Case cases[] = {
      {[&] { effects.BallSetActive("On"); }, "BasketballMoving", true},
      {[&] { effects.BallSetActive("on"); }, "BasketballMoving", false},
      {[&] { effects.PaperAnimation(); }, "PaperFlaying", true},
      {[&] { effects.PhotoAnimation(); }, "FoundPhoto", true},
      {[&] { effects.MomentAnimation(); }, "Moment", true},
      {[&] { effects.MomentAnimation2(); }, "Moment2", true},
      {[&] { effects.MomentAnimationStay("On"); }, "MomentStay", true},
      {[&] { effects.MomentAnimationStay("Off"); }, "MomentStay", false},
      {[&] { effects.FlashlightAnimation(); }, "ThrowFlashlight", true},
      {[&] { effects.TeddyBearAnimation(); }, "TeddyBear", true},
      {[&] { effects.ParticleOn("On"); }, "Particle", true},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(At("Canvas/Panel/Talk/" + c.object).ActiveSelf(), c.shown) << c.object;
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, ParticlesOffStopEmissionAndLeaveTheGroupShown) {
  Open();
  StageObjectEffects effects(*tree);
  effects.ParticleOn("On");
  // Ten frames give the emitter time to release particles; without them the count below would be
  // zero and the test could not tell stopped emission from removed particles.
  Frames(10);
  auto& sparks = *At("Canvas/Panel/Talk/Particle/Sparks").GetComponent<engine::ParticleSystem>();
  ASSERT_GT(sparks.ParticleCount(), 0U);
  effects.ParticleOn("Off");
  EXPECT_FALSE(sparks.EmissionEnabled());
  EXPECT_TRUE(At("Canvas/Panel/Talk/Particle").ActiveSelf());
  // The particles already in the air are kept: switching off stops new ones but does not clear the
  // old.
  EXPECT_GT(sparks.ParticleCount(), 0U);
}

TEST_F(StageTest, TheBallFliesOrIsCaughtAndTheBackgroundShakes) {
  Open();
  StageObjectEffects effects(*tree);
  engine::Animator& ball = AnimatorAt("Canvas/Panel/Talk/BasketballMoving/Ball");
  effects.BallSetActive("On");
  // Fly appears twice to show that a caught ball can be thrown again, so Caught is not a final
  // state.
  for (const auto& [trigger, state] : std::vector<std::pair<std::string, std::string>>{
           {"Fly", "Flying"}, {"Throw", "Caught"}, {"Fly", "Flying"}}) {
    effects.BallAnimation(trigger);
    // The trigger is only set by the call; the state is read after a frame has let the animator
    // act on it.
    Frames(1);
    EXPECT_EQ(ball.CurrentStateName(), state) << trigger;
  }
  effects.BackgroundShake();
  Frames(1);
  EXPECT_EQ(AnimatorAt("Canvas/Panel/ImageHolder").CurrentStateName(), "Shaking");
}

TEST_F(StageTest, MissingStageObjectsAreReportedOnceEachAndNothingElseHappens) {
  Open();
  for (const char* path : {"Canvas/Panel/Talk/TeddyBear", "Canvas/Panel/Talk/Me_Steven", "Canvas/Panel/ImageHolder"})
    tree->Destroy(At(path));
  Frames(1);
  // The effects object is built after the removals, so the objects are absent for its whole life.
  StageObjectEffects effects(*tree);
  effects.TeddyBearAnimation();
  effects.BackgroundShake();
  // A Move does not wait for the answer panel, so its error appears without a call to
  // CheckFinishChoiceser.
  Actors().KissAnimation("Steven", "Move");
  GlobalVariables::strAnimActor = "Clock";
  Actors().AnimationActorCurrActor();  // no one on stage
  // The list must match exactly and in call order, which proves one report for each request. The
  // closing "none" is the actor name used when the stage is empty.
  EXPECT_THAT(Errors(), ElementsAre("StoryManager: no effect object \"Canvas/Panel/Talk/TeddyBear\"",
                                    "StoryManager: no effect object \"Canvas/Panel/ImageHolder\"",
                                    "ActorManager: no object \"Canvas/Panel/Talk/Me_Steven\" for the Move animation",
                                    "Neodgovarajuci format funkcije : Clock - za Glumca: none"));
}

}  // namespace
}  // namespace game::stagetest

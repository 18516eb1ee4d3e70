// Actors on stage: the actor objects made from the book's actors, the
// speaker of a line with its emotion, the background turning to the
// speaker's side, and clearing and restoring the stage.
#include "StageFixture.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(StageTest, EveryBookActorGetsACopyOfItsTemplateWithItsSideAndPictures) {
  Open();
  struct Case {
    std::string actor, tag;
    bool narratorParts;
  };
  const Case cases[] = {{"Me", "Left", false},          {"Ana", "Right", false},
                        {"Mark_Phone", "Right", false}, {"Narator", "Center", true},
                        {"Narator_Clock", "Center", true}, {"Odd", "Upstage", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor);
    engine::SceneObject& copy = At("Canvas/Panel/Talk/Actor_" + c.actor);
    EXPECT_EQ(copy.Tag(), c.tag);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Find("HolderTexBox/Image/Shadow/Clock") != nullptr, c.narratorParts);
    EXPECT_EQ(Actors().GetActor(c.actor), &copy);
  }
  EXPECT_EQ(At("Canvas/Panel/Talk/Actor_Ana/Telo").GetComponent<engine::Image>()->color.r,
            0xd0 / 255.0F);
  EXPECT_FALSE(At("Canvas/Panel/Talk/ActorTemplate").ActiveSelf());
  EXPECT_EQ(Actors().Actors().size(), 6U);
  // Everyone starts off stage.
  for (const Case& c : cases) EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_" + c.actor)) << c.actor;
  EXPECT_EQ(Actors().CurrentActorName(), "none");
}

TEST_F(StageTest, TheSpeakerComesOnWithTheLinesEmotionAndEveryoneElseLeaves) {
  Open();
  struct Case {
    std::string actor;
    ActorEmotion emotion;
    std::string face;   // of the speaker's "emotion" image
    std::string error;  // "" for none
  };
  const Case cases[] = {
      {"Ana", ActorEmotion::Joy, "Ana_Joy", ""},
      {"Ana", ActorEmotion::Fear, "(off)", "Ne postoji Emo sa imenom: Ana_Fear u tex actor_1"},
      // A phone variant uses its character's faces, from its own sheet.
      {"Mark_Phone", ActorEmotion::Joy, "Mark_Joy", ""},
      {"Me", ActorEmotion::Neutral, "Me_Neutral", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor + " " + std::string(GlobalEnum::NameOf(c.emotion)));
    ClearLog();
    Actors().SetActor(Speak(c.actor, c.emotion));
    EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_" + c.actor + "/emotion"), c.face);
    EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    EXPECT_EQ(Actors().CurrentActorName(), c.actor);
    for (const auto& [name, id] : Actors().Actors())
      EXPECT_EQ(IsOpen("Canvas/Panel/Talk/Actor_" + name), name == c.actor) << name;
  }
}

TEST_F(StageTest, ANarratorLineLeavesTheOverlayAloneAndReportsNoMissingFace) {
  Open();
  Actors().SetActor(Speak("Narator", ActorEmotion::Sadness));
  EXPECT_EQ(Actors().CurrentActorName(), "Narator");
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Narator"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, AnEnteringActorFoldsTheBubbleAndItsSlideEndHangsTheBubbleUnderIt) {
  Open();
  engine::Animator& bubble = AnimatorAt("Canvas/Panel/Talk/Bubble");
  bubble.SetBool("IsOpen", true);
  Actors().SetActor(Speak("Ana"));
  EXPECT_TRUE(bubble.GetBool("IsOpen"));
  Frames(2);  // 0.033 s
  EXPECT_TRUE(bubble.GetBool("IsOpen"));
  Frames(2);  // past 0.05 s
  EXPECT_FALSE(bubble.GetBool("IsOpen"));
  EXPECT_THAT(calls, IsEmpty());
  Frames(12);  // the 0.2 s slide ends with its event
  EXPECT_THAT(calls, ElementsAre("TextBox.SetPosition Actor_Ana"));
}

TEST_F(StageTest, TheSameSpeakerAgainStartsTypingAtOnceWithTheBubbleAtFullSize) {
  Open();
  Actors().SetActor(Speak("Ana"));
  Frames(20);
  calls.clear();
  At("Canvas/Panel/Talk/Bubble").Rect().localScale = {0.3F, 0.3F};
  Actors().SetActor(Speak("Ana", ActorEmotion::Sadness));
  EXPECT_THAT(calls, ElementsAre("TextBox.AnimScaleFinish"));
  EXPECT_TRUE(Logged("!!!!!!!!!! _storyManager._textBox.AnimScaleFinish()"));
  EXPECT_EQ(At("Canvas/Panel/Talk/Bubble").Rect().localScale, (engine::Vec2{1, 1}));
  EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_Ana/emotion"), "Ana_Sadness");
  EXPECT_FALSE(At("Aplikacija").GetComponent<ActorManager>()->IsRoutineRunning("Test"));
}

TEST_F(StageTest, ALineWhoseActorHasNoObjectIsReportedAndStillTyped) {
  Open();
  Actors().SetActor(Speak("Ana"));
  calls.clear();
  ClearLog();
  Actors().SetActor(Speak("Stranger"));
  EXPECT_THAT(Errors(), ElementsAre("Ne postoji actor : -Stranger-"));
  // The stage stays as it was; the bubble types the line where it is, so Next comes.
  EXPECT_EQ(Actors().CurrentActorName(), "Ana");
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  EXPECT_THAT(calls, ElementsAre("TextBox.AnimScaleFinish"));
}

TEST_F(StageTest, TheBackgroundTurnsToTheSpeakersSide) {
  Open();
  engine::Animator& background = AnimatorAt("Canvas/Panel/Image");
  struct Case {
    std::string actor, state;
  };
  const Case cases[] = {{"Ana", "CenterToRight"}, {"Me", "CenterToLeft"}, {"Narator", "Center"},
                        {"Mark_Phone", "CenterToRight"}, {"Ana", "CenterToRight"}};
  for (const Case& c : cases) {
    Actors().SetActor(Speak(c.actor));
    Frames(1);
    EXPECT_EQ(background.CurrentStateName(), c.state) << c.actor;
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, ABackgroundAlreadyOnTheSideGetsNoTriggerAndAnUnknownSideIsReported) {
  Open();
  engine::Animator& background = AnimatorAt("Canvas/Panel/Image");
  // A trigger left set would turn the background again once it came back.
  Actors().SetActor(Speak("Narator"));
  Frames(1);
  background.Play("CenterToLeft");
  Actors().BackgroundSet("Me");
  Frames(1);
  EXPECT_EQ(background.CurrentStateName(), "CenterToLeft");
  Actors().BackgroundSet("Narator");
  Frames(1);
  EXPECT_EQ(background.CurrentStateName(), "Center");

  Actors().BackgroundSet("Odd");
  Frames(1);
  EXPECT_EQ(background.CurrentStateName(), "Center");
  EXPECT_THAT(Errors(), ElementsAre("BackgroundSet - invalid TAG : Odd"));
}

TEST_F(StageTest, ClearingTheStageKeepsTheBubbleWithTheSpeakerAndRestoringBringsBothBack) {
  Open();
  Actors().SetActor(Speak("Ana"));
  Frames(20);
  calls.clear();

  Actors().ShowCurrentActor(false);
  EXPECT_EQ(tree->Find("Canvas/Panel/Talk/Bubble"), nullptr);
  EXPECT_NE(tree->Find("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/PositionTexBox/Bubble"), nullptr);
  EXPECT_EQ(Actors().CurrentActorName(), "none");
  EXPECT_EQ(Actors().LastShowActorName(), "Ana");
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  EXPECT_THAT(calls, ElementsAre("TextBox.SetText \"\""));

  calls.clear();
  Actors().ShowCurrentActor(true);
  EXPECT_EQ(Actors().CurrentActorName(), "Ana");
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  EXPECT_THAT(calls, ElementsAre("TextBox.SetPosition Actor_Ana", "TextBox.SetText \"\""));
  EXPECT_TRUE(Logged("none - Ana"));
  EXPECT_EQ(At("Canvas/Panel/Talk/Me_Steven").SiblingIndex(), 0);
}

}  // namespace
}  // namespace game::stagetest

// Actors on stage: the actor objects made from the book's actors, the
// speaker of a line with its emotion, the background turning to the
// speaker's side, and clearing and restoring the stage.
#include "StageFixture.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(StageTest, EveryBookActorGetsACopyOfItsLookOrOfTheTemplate) {
  Open();
  struct Case {
    std::string actor, tag;
    std::string part;  // a child only its look (or the template) has
  };
  // The part tells where a copy came from. "Badge" proves Ana's own look, and "Phone" on
  // Mark_Phone proves the template.
  const Case cases[] = {{"Me", "Left", "Telo"},
                        {"Ana", "Right", "Badge"},
                        {"Mark_Phone", "Right", "Phone"},  // no look: the template
                        {"Narator", "Center", "HolderTexBox/Image/Shadow/Mic"},
                        {"Narator_Clock", "Center", "HolderTexBox/Image/Shadow/Clock"},
                        {"Odd", "Upstage", "Telo"},
                        {"Still", "Right", "emotion"}};
  engine::SceneObject& talk = At("Canvas/Panel/Talk");
  const int templateAt = At("Canvas/Panel/Talk/ActorTemplate").SiblingIndex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor);
    engine::SceneObject& copy = At("Canvas/Panel/Talk/Actor_" + c.actor);
    EXPECT_EQ(copy.Parent(), &talk);
    EXPECT_EQ(copy.Tag(), c.tag);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_NE(copy.Find(c.part), nullptr);
    EXPECT_EQ(Actors().GetActor(c.actor), &copy);
    // Below the props and the bubble, which come later in the stage.
    EXPECT_GT(copy.SiblingIndex(), templateAt);
    EXPECT_LT(copy.SiblingIndex(), At("Canvas/Panel/Talk/BlackCoverChoiceser").SiblingIndex());
  }
  // The badge must hang directly on the copy, as a child of its own and not of some object in
  // between.
  EXPECT_EQ(At("Canvas/Panel/Talk/Actor_Ana").Find("Badge")->Parent()->Name(), "Actor_Ana");
  // Mark_Phone is made from the template, so nothing of Ana's look may turn up in it.
  EXPECT_EQ(At("Canvas/Panel/Talk/Actor_Mark_Phone").Find("Badge"), nullptr);
  // A hand-made actor object stays the only one of its name.
  EXPECT_EQ(Actors().GetActor("Hand"), &At("Canvas/Panel/Talk/Actor_Hand"));
  const auto children = talk.Children();
  // GetActor returns a single object and would not reveal a second one of the same name, so the
  // children are counted.
  EXPECT_EQ(std::count_if(children.begin(), children.end(),
                          [](const engine::SceneObject* o) { return o->Name() == "Actor_Hand"; }),
            1);
  EXPECT_FALSE(At("Canvas/Panel/Talk/ActorTemplate").ActiveSelf());
  // The seven actors of the table and the hand-made "Hand".
  EXPECT_EQ(Actors().Actors().size(), 8U);
  // Everyone starts off stage.
  for (const Case& c : cases) {
    // Still has no Animator, so there is no open state to ask for.
    if (c.actor != "Still") {
      EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_" + c.actor)) << c.actor;
    }
  }
  EXPECT_EQ(Actors().CurrentActorName(), "none");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, WithoutATemplateOnlyActorsWithObjectsAreOnStageAndTheOthersAreReported) {
  // The book's actors are replaced before Open, because the actor objects are made as the scene
  // starts. "Bare" has an object for Ana, none for Mark and no template to copy.
  InstallActors({{"Ana", "actor_1"}, {"Mark", "actor_2"}});
  Open("Bare");
  EXPECT_EQ(Actors().Actors().size(), 1U);
  EXPECT_TRUE(Logged("Nema ga odgovarajuci actor : _Mark_"));
  // A line by the actor left out must not make him the current one, so the name stays "none".
  Actors().SetActor(Speak("Mark"));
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
  // The rows run in order on one stage. The second is Ana again, with a face her sheet lacks: the
  // image goes off and the error names it. Mark_Phone then replaces her, and the face sought is
  // "Mark_Joy", without the phone suffix.
  const Case cases[] = {
      {"Ana", ActorEmotion::Joy, "Ana_Joy", ""},
      {"Ana", ActorEmotion::Fear, "(off)", "Ne postoji Emo sa imenom: Ana_Fear u tex actor_1"},
      // A phone variant uses its character's faces, from its own sheet.
      {"Mark_Phone", ActorEmotion::Joy, "Mark_Joy", ""},
      {"Me", ActorEmotion::Neutral, "Me_Neutral", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor + " " + std::string(GlobalEnum::NameOf(c.emotion)));
    // Errors are compared as a whole list, so the one from the row before has to go first.
    ClearLog();
    Actors().SetActor(Speak(c.actor, c.emotion));
    EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_" + c.actor + "/emotion"), c.face);
    EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    EXPECT_EQ(Actors().CurrentActorName(), c.actor);
    for (const auto& [name, id] : Actors().Actors()) {
      if (name != "Still" && name != "Hand") {
        // Checks both directions: the speaker is open, and each of the others has been closed.
        EXPECT_EQ(IsOpen("Canvas/Panel/Talk/Actor_" + name), name == c.actor) << name;
      }
    }
  }
}

TEST_F(StageTest, FacesComeFromASheetReadOnceSoLaterLinesAreOnlyLookedUp) {
  // The test deletes content files, so it works on a copy, set up before Open so that the sheets
  // are read from there.
  const auto content = UseContentCopy();
  Open();
  // This first line makes the sheet load; the files may be deleted only after it.
  Actors().SetActor(Speak("Ana", ActorEmotion::Joy));
  // The sheet is gone from disk; the next lines still find their faces.
  std::filesystem::remove(content / "Texture/actor_1.xml");
  std::filesystem::remove(content / "Texture/actor_1.png");
  // Neither face was shown before, so finding them proves that the whole sheet was kept and not
  // just the one picture already used.
  for (ActorEmotion emotion : {ActorEmotion::Sadness, ActorEmotion::Neutral}) {
    Actors().SetActor(Speak("Ana", emotion));
    EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_Ana/emotion"), "Ana_" + std::string(GlobalEnum::NameOf(emotion)));
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, ANarratorLineLeavesTheOverlayAloneAndReportsNoMissingFace) {
  Open();
  Actors().SetActor(Speak("Narator", ActorEmotion::Sadness));
  EXPECT_EQ(Actors().CurrentActorName(), "Narator");
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Narator"));
  // The same gap in a character's sheet is logged as an error, as with Ana's Fear; for the
  // narrator the list stays empty.
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, AnEnteringActorFoldsTheBubbleAndItsSlideEndHangsTheBubbleUnderIt) {
  Open();
  engine::Animator& bubble = AnimatorAt("Canvas/Panel/Talk/Bubble");
  // Opened by hand, so that the later change to false can only come from the entering actor.
  bubble.SetBool("IsOpen", true);
  Actors().SetActor(Speak("Ana"));
  // The bubble is not folded by SetActor itself but a little later: still open after two frames,
  // folded after four, which is 0.067 s.
  EXPECT_TRUE(bubble.GetBool("IsOpen"));
  Frames(2);  // 0.033 s
  EXPECT_TRUE(bubble.GetBool("IsOpen"));
  Frames(2);  // past 0.05 s
  EXPECT_FALSE(bubble.GetBool("IsOpen"));
  // The text box is not told anything while the actor is still sliding in.
  EXPECT_THAT(calls, IsEmpty());
  // Sixteen frames in all make about 0.267 s, which is past the end of the slide.
  Frames(12);  // the 0.2 s slide ends with its event
  EXPECT_THAT(calls, ElementsAre("TextBox.SetPosition Actor_Ana"));
}

TEST_F(StageTest, TheSameSpeakerAgainStartsTypingAtOnceWithTheBubbleAtFullSize) {
  Open();
  Actors().SetActor(Speak("Ana"));
  // Twenty frames are about 0.33 s, long enough for the 0.2 s slide and its event, so the cleared
  // list holds nothing of Ana's entrance.
  Frames(20);
  calls.clear();
  // Puts the bubble at a scale it could have halfway through its animation; the repeated line has
  // to bring it back to full size.
  At("Canvas/Panel/Talk/Bubble").Rect().localScale = {0.3F, 0.3F};
  Actors().SetActor(Speak("Ana", ActorEmotion::Sadness));
  // No frame runs in between, and there is no SetPosition: a repeated speaker has no slide to wait
  // for.
  EXPECT_THAT(calls, ElementsAre("TextBox.AnimScaleFinish"));
  EXPECT_TRUE(Logged("!!!!!!!!!! _storyManager._textBox.AnimScaleFinish()"));
  EXPECT_EQ(At("Canvas/Panel/Talk/Bubble").Rect().localScale, (engine::Vec2{1, 1}));
  EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_Ana/emotion"), "Ana_Sadness");
  EXPECT_FALSE(At("Aplikacija").GetComponent<ActorManager>()->IsRoutineRunning("Test"));
}

TEST_F(StageTest, AnActorThatCannotSlideIsReportedAndTakesTheBubbleAtOnce) {
  Open();
  Actors().SetActor(Speak("Still"));
  Actors().SetActor(Speak("Still"));
  // Without a slide there is no end event, so the first line places the bubble directly. The
  // second is the same speaker again and goes straight to typing. The missing Animator is reported
  // once for each line.
  EXPECT_THAT(calls, ElementsAre("TextBox.SetPosition Actor_Still", "TextBox.AnimScaleFinish"));
  EXPECT_THAT(Errors(), ElementsAre("ActorManager: actor object \"Actor_Still\" has no Animator",
                                    "ActorManager: actor object \"Actor_Still\" has no Animator"));
  // The face is set even though the actor cannot slide.
  EXPECT_EQ(Picture("Canvas/Panel/Talk/Actor_Still/emotion"), "Still_Neutral");
}

TEST_F(StageTest, ALineWhoseActorHasNoObjectIsReportedAndLeavesTheStageAsItWas) {
  Open();
  Actors().SetActor(Speak("Ana"));
  // Ana's entrance leaves its own traces, so calls and log are emptied to show only what the
  // unknown speaker causes.
  calls.clear();
  ClearLog();
  Actors().SetActor(Speak("Stranger"));
  EXPECT_THAT(Errors(), ElementsAre("Ne postoji actor : -Stranger-"));
  EXPECT_EQ(Actors().CurrentActorName(), "Ana");
  // The previous speaker must not be sent off for a line that nobody can speak.
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  EXPECT_EQ(Actors().GetActor("Stranger"), nullptr);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(StageTest, TheBackgroundTurnsToTheSpeakersSide) {
  Open();
  engine::Animator& background = AnimatorAt("Canvas/Panel/Image");
  struct Case {
    std::string actor, state;
  };
  // The side comes from the actor's tag: Right for Ana, Left for Me, Center for the narrator. The
  // last two rows are both Right, so the state has to hold when the speaker changes without a
  // change of side.
  const Case cases[] = {{"Ana", "CenterToRight"}, {"Me", "CenterToLeft"}, {"Narator", "Center"},
                        {"Mark_Phone", "CenterToRight"}, {"Ana", "CenterToRight"}};
  for (const Case& c : cases) {
    Actors().SetActor(Speak(c.actor));
    // The Animator acts on a trigger only when a frame runs.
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
  // Play jumps to the state without a trigger, so the background is on the left with none pending.
  background.Play("CenterToLeft");
  Actors().BackgroundSet("Me");
  Frames(1);
  EXPECT_EQ(background.CurrentStateName(), "CenterToLeft");
  Actors().BackgroundSet("Narator");
  Frames(1);
  // A trigger left over from "Me" would have moved the background to the left again instead of
  // leaving it here.
  EXPECT_EQ(background.CurrentStateName(), "Center");

  // Odd has the tag "Upstage", which is none of the three sides. The background keeps its state
  // and the error gives the actor's name.
  Actors().BackgroundSet("Odd");
  Frames(1);
  EXPECT_EQ(background.CurrentStateName(), "Center");
  EXPECT_THAT(Errors(), ElementsAre("BackgroundSet - invalid TAG : Odd"));
}

TEST_F(StageTest, ClearingTheStageKeepsTheBubbleWithTheSpeakerAndRestoringBringsBothBack) {
  Open();
  Actors().SetActor(Speak("Ana"));
  // Lets the slide finish, so the calls checked below belong to the clearing alone.
  Frames(20);
  calls.clear();

  Actors().ShowCurrentActor(false);
  // Both lookups are needed: gone from its old place and present under the speaker means that the
  // bubble was moved and not copied.
  EXPECT_EQ(tree->Find("Canvas/Panel/Talk/Bubble"), nullptr);
  EXPECT_NE(tree->Find("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/PositionTexBox/Bubble"), nullptr);
  EXPECT_EQ(Actors().CurrentActorName(), "none");
  // The current name is reset to "none", so the last shown name is what restoring has to go by.
  EXPECT_EQ(Actors().LastShowActorName(), "Ana");
  EXPECT_FALSE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  EXPECT_THAT(calls, ElementsAre("TextBox.SetText \"\""));

  calls.clear();
  Actors().ShowCurrentActor(true);
  EXPECT_EQ(Actors().CurrentActorName(), "Ana");
  EXPECT_TRUE(IsOpen("Canvas/Panel/Talk/Actor_Ana"));
  // The order counts: the bubble is placed at the actor first and its text is emptied after that.
  EXPECT_THAT(calls, ElementsAre("TextBox.SetPosition Actor_Ana", "TextBox.SetText \"\""));
  EXPECT_TRUE(Logged("none - Ana"));
  // After the restore this object must be the first child of Talk, below the actors and the bubble
  // in the stage order.
  EXPECT_EQ(At("Canvas/Panel/Talk/Me_Steven").SiblingIndex(), 0);
}

}  // namespace
}  // namespace game::stagetest

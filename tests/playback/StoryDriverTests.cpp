// The story driver and the bubble in a running story scene of the fixture.

#include <algorithm>
#include <fstream>
#include <iterator>

#include "PlaybackFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "playback/bubble/TextBox.h"
#include "playback/driver/StoryManager.h"
#include "platform/rtl/RightToLeft.h"
#include "playback/bubble/TextFormat.h"
#include "story/StoryBook.h"

namespace playbacktest {
namespace {

using game::GlobalVariables;

class StoryDriver : public PlaybackTest {};

TEST_F(StoryDriver, TypesTheLineThenOffersNext) {
  Play();
  ASSERT_TRUE(UntilShown("ButtonEOL"));  // after the start delay, the entrance and the bubble's opening
  Wait(0.1F);
  const std::string full = "Morning, Player.";
  const std::string partial = BubbleText();
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), full.size());
  EXPECT_EQ(full.rfind(partial, 0), 0U) << partial;
  EXPECT_TRUE(Shown("ButtonEOL"));
  EXPECT_FALSE(Shown("ButtonNext"));

  ASSERT_TRUE(UntilShown("ButtonNext", 0.03F * static_cast<float>(full.size())));
  EXPECT_EQ(BubbleText(), full);
  EXPECT_FALSE(Shown("ButtonEOL"));
  EXPECT_TRUE(Shown("ButtonNext"));
  EXPECT_EQ(At("TextBox").Parent()->Parent()->Parent()->Name(), "Actor_Narator");
}

// A bubble whose text may shrink to fit is sized by the whole line while it types, so the letters do not
// change size as the line grows; once the line is complete it is sized by itself.
TEST_F(StoryDriver, TheWholeLineSizesTheBubblesTextWhileItTypes) {
  Play();
  ASSERT_TRUE(UntilShown("ButtonEOL"));
  Wait(0.1F);
  const auto& text = *At("TextBox/Text").GetComponent<engine::Text>();
  EXPECT_LT(text.text.size(), std::string("Morning, Player.").size());
  EXPECT_EQ(text.fitText, "Morning, Player.");
  Press("ButtonEOL");
  EXPECT_EQ(text.text, "Morning, Player.");
  EXPECT_EQ(text.fitText, "");
  Press("ButtonNext");
  ASSERT_TRUE(UntilShown("ButtonEOL"));
  EXPECT_EQ(text.fitText, "Hey Player! You are late again, \naren't you?");
  ASSERT_TRUE(UntilShown("ButtonNext", 3));
  EXPECT_EQ(text.fitText, "");
}

TEST_F(StoryDriver, NextMovesTheBubbleToTheNextSpeaker) {
  Play();
  ASSERT_TRUE(UntilShown("ButtonNext"));
  Press("ButtonNext");
  EXPECT_EQ(GlobalVariables::storyBook->currentStoryItem, 1);
  ASSERT_TRUE(UntilShown("ButtonEOL"));
  EXPECT_EQ(At("TextBox").Parent()->Parent()->Parent()->Name(), "Actor_Ana");
  Press("ButtonEOL");
  EXPECT_EQ(BubbleText(), "Hey Player! You are late again, \naren't you?");
}

class ChoiceTest : public StoryDriver {
 protected:
  // From the start of the fixture chapter to the open answer panel of scene_2.
  void OpenChoice() {
    Play();
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(UntilShown("ButtonNext"));
      Press("ButtonNext");
    }
    ASSERT_TRUE(Until([&] { return Tree().ActiveScene().name == "scene_2"; }, 1));
    ASSERT_TRUE(UntilShown("ButtonNext"));
    Press("ButtonNext");  // the question has been typed; Next opens the answers
  }
  game::Choices& Choice() { return *GlobalVariables::storyBook->GetCurrentStoryItem()->As<game::Choices>(); }
};

TEST_F(ChoiceTest, OffersTheAnswersWithTheQuestionAboveTheCover) {
  OpenChoice();
  EXPECT_EQ(BubbleText(), "Coffee or tea?");
  EXPECT_EQ(At("TextBox").Parent()->Name(), "BlackCoverChoiceser");
  EXPECT_EQ(At("BlackCoverChoiceser").Rect().anchoredPosition.y, 0);
  EXPECT_FALSE(Shown("ButtonNext"));
  EXPECT_EQ(TextAt("Choiceser/Answer0/Text"), "Coffee");
  EXPECT_EQ(TextAt("Choiceser/Answer1/Text"), "Tea");
  for (const char* unused : {"Choiceser/Answer2", "Choiceser/Answer3"}) EXPECT_FALSE(At(unused).ActiveSelf());
  EXPECT_EQ(TextAt("Choiceser/Answer3/Text"), "Answer3");
}

TEST_F(ChoiceTest, ColourWordTintsTheThumbnailAndIsCutFromTheRecord) {
  OpenChoice();
  auto* thumb = At("Choiceser/Answer0/Thumb/Image").GetComponent<engine::Image>();
  ASSERT_TRUE(thumb->sprite.has_value());
  EXPECT_EQ(thumb->sprite->name, "Thumb_Color");
  EXPECT_NEAR(thumb->color.r, 199 / 255.0F, 1e-6);
  EXPECT_NEAR(thumb->color.g, 41 / 255.0F, 1e-6);
  EXPECT_NEAR(thumb->color.b, 41 / 255.0F, 1e-6);
  EXPECT_EQ(Choice().listAnswers[0].tex, "Color");
  // "null" is a plain answer: no thumbnail, and nothing looked up that could be reported missing.
  EXPECT_FALSE(At("Choiceser/Answer1/Thumb").ActiveSelf());
  EXPECT_FALSE(sink->Contains(engine::LogLevel::Error, "Ne postoji Sprite")) << Errors();
}

TEST_F(ChoiceTest, APictureNameThatMatchesNothingHidesTheThumbnailAndIsReported) {
  CopyFixture();
  std::ifstream in(CopyRoot() / "XML/1/_usa/scene_2.xml");
  std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  scene.replace(scene.find("tex=\"null\""), 10, "tex=\"Moon\"");
  Write("XML/1/_usa/scene_2.xml", scene);
  OpenChoice();
  EXPECT_FALSE(At("Choiceser/Answer1/Thumb").ActiveSelf());
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Ne postoji Sprite sa imenom: Thumb_Moon , u zadatoj sliti"));
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Ne postoji Sprite sa imenom: Moon , u zadatoj sliti"));
}

TEST_F(ChoiceTest, TheReplyStartsBeforeTheAnswersActionsRun) {
  CopyFixture();
  Write("XML/1/_usa/scene_2.xml", R"(<scene><storyItem type="Choices">
      <question actor="Ana" emotion="Neutral">Coffee or tea?</question>
      <storyItem type="Response" index="0">
        <line actor="Ana" emotion="Joy" action="AnalitcStoryItem_reply_0">Coffee it is.</line>
      </storyItem>
      <answer tex="null" idResponse="0" action="AnalitcStoryItem_answer_0">Coffee</answer>
    </storyItem></scene>)");
  OpenChoice();
  Press("Choiceser/Answer0");
  std::vector<std::string> events;
  for (const auto& call : HostCalls())
    if (call.method == "flurryAnalytics") events.push_back(call.arguments.at(0));
  const auto reply = std::find(events.begin(), events.end(), "StortyItem|scene|reply|item|0");
  const auto answer = std::find(events.begin(), events.end(), "StortyItem|scene|answer|item|0");
  ASSERT_NE(reply, events.end());
  ASSERT_NE(answer, events.end());
  EXPECT_LT(reply, answer);
  // The panel is closed again: the cover is off screen and the bubble back under the stage.
  EXPECT_EQ(At("BlackCoverChoiceser").Rect().anchoredPosition.y, 3000);
  EXPECT_NE(At("TextBox").Parent()->Name(), "BlackCoverChoiceser");
  EXPECT_EQ(Choice().GetAnswerIndex(), 0);
}

TEST_F(ChoiceTest, AnEmptyReplyMovesOnBeforeTheAnswersActionsRun) {
  CopyFixture();
  Write("XML/1/_usa/scene_2.xml", R"(<scene><storyItem type="Choices">
      <question actor="Ana" emotion="Neutral">Coffee or tea?</question>
      <storyItem type="Response" index="0"/>
      <answer tex="null" idResponse="0" action="AnalitcStoryItem_after_0">Nothing</answer>
    </storyItem></scene>)");
  OpenChoice();
  sink->Clear();
  Press("Choiceser/Answer0");
  std::vector<std::string> order;
  for (const auto& line : sink->Lines())
    if (line.text == "dosli smo do kraja, treba preci na sledecu scenu" ||
        line.text == "Saljemo FLURRY EVENT: StortyItem|scene|after|item|0")
      order.push_back(line.text);
  ASSERT_EQ(order.size(), 2U);
  EXPECT_EQ(order[0], "dosli smo do kraja, treba preci na sledecu scenu");
}

TEST_F(ChoiceTest, AButtonThatIsNoAnswerOpensThePanelAgain) {
  OpenChoice();
  At("Aplikacija").GetComponent<game::StoryManager>()->ChoseAnswer(&At("ButtonNext"));
  EXPECT_EQ(Choice().GetAnswerIndex(), -1);
  EXPECT_TRUE(At("Choiceser").GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_EQ(At("BlackCoverChoiceser").Rect().anchoredPosition.y, 0);
}

TEST_F(StoryDriver, ClearingTheBubbleWhileTypingKeepsTheButtons) {
  Play();
  ASSERT_TRUE(UntilShown("ButtonEOL"));
  At("TextBox").GetComponent<game::TextBox>()->SetText("");
  Wait(1);
  EXPECT_EQ(BubbleText(), "");
  EXPECT_TRUE(Shown("ButtonEOL"));
  EXPECT_FALSE(Shown("ButtonNext"));
}

// An empty line: left to right it is typed in no step at all; right to left its one empty row takes a step.
TEST_F(StoryDriver, AnEmptyLineEndsTypingAtOnceOnlyLeftToRight) {
  Play();
  ASSERT_TRUE(UntilShown("ButtonNext"));
  auto* bubble = At("TextBox").GetComponent<game::TextBox>();
  game::Line empty;
  for (const auto& [language, nextAtOnce] : std::vector<std::pair<std::string, bool>>{{"_usa", true}, {"_ar", false}}) {
    game::LanguageManager::chosenLanguage = language;
    bubble->SetLine(&empty);
    bubble->AnimScaleFinish();
    EXPECT_EQ(Shown("ButtonNext"), nextAtOnce) << language;
    EXPECT_EQ(Shown("ButtonEOL"), !nextAtOnce) << language;
    Wait(game::TextBox::kTypingStep);
    EXPECT_TRUE(Shown("ButtonNext")) << language;
    EXPECT_FALSE(Shown("ButtonEOL")) << language;
  }
}

// The end steps are callable by name from a layout; with no book they stop after their log line.
TEST_F(StoryDriver, EndStepsWithoutABookOnlyLog) {
  Play();
  Wait(1);
  GlobalVariables::storyBook.reset();
  auto* driver = At("Aplikacija").GetComponent<game::StoryManager>();
  driver->EndOfScene();
  driver->EndOfChapter();
  Frames(2);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_1");
  EXPECT_TRUE(sink->Contains("dosli smo do kraja chaptera, treba preci na sledeci"));
}

TEST_F(StoryDriver, ArabicLinesAreShapedAndRevealedFromTheRight) {
  Prefs().SetString("choosenLanguage", "_ar");
  Play();
  ASSERT_EQ(game::LanguageManager::chosenLanguage, "_ar");
  const std::string logical = "مرحبا يا صديقي، كيف حالك اليوم؟ أنا بخير والحمد لله";
  const auto rows = game::bubble::SplitRows(game::bubble::FormatLine(logical, "Player", "_ar"));
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(At("TextBox/Text").GetComponent<engine::Text>()->alignment, engine::render::TextAlign::UpperRight);

  ASSERT_TRUE(UntilShown("ButtonEOL"));
  Wait(0.15F);
  const std::string early = BubbleText();
  ASSERT_FALSE(early.empty());
  EXPECT_LT(early.size(), rows[0].size());
  // What shows is the right end of the first shaped row.
  EXPECT_EQ(rows[0].compare(rows[0].size() - early.size(), early.size(), early), 0) << early;

  ASSERT_TRUE(UntilShown("ButtonNext", 3));
  EXPECT_EQ(BubbleText(), rows[0] + "\n" + rows[1] + "\n");
}


// The stored cursor, "item/line/answer" (chapter and scene stay at the start here).
std::string StoredCursor(engine::PreferenceStore& prefs) {
  return std::to_string(prefs.GetInt("currentStoryItem", -9)) + "/" + std::to_string(prefs.GetInt("currentLine", -9)) +
         "/" + std::to_string(prefs.GetInt("currentAnswer", -9));
}

// The closing line "THE END !!!" runs its actions and leaves no way on: Next stays hidden and the scene stays.
TEST_F(ChoiceTest, TheClosingLineLeavesNoWayOn) {
  OpenChoice();
  Press("Choiceser/Answer0");
  ASSERT_TRUE(Until(
      [&] {
        if (Tree().Find("ButtonEOL") && Shown("ButtonEOL")) Press("ButtonEOL");
        else if (Tree().Find("ButtonNext") && Shown("ButtonNext")) Press("ButtonNext");
        return Tree().ActiveScene().name == "scene_3a" && Tree().Find("TextBox/Text") && BubbleText() == "THE END !!!";
      },
      10));
  ASSERT_TRUE(Until([&] { return !Shown("ButtonEOL"); }, 2));
  Wait(1);
  EXPECT_FALSE(Shown("ButtonNext"));
  EXPECT_EQ(Tree().ActiveScene().name, "scene_3a");
}

TEST_F(ChoiceTest, TheReadingPositionIsStoredAtEveryLineQuestionAnswerAndPause) {
  Play();
  EXPECT_FALSE(sink->Contains("(a line is shown)"));  // before the start delay
  ASSERT_TRUE(UntilShown("ButtonNext"));
  EXPECT_EQ(StoredCursor(Prefs()), "0/0/-1");
  Press("ButtonNext");
  EXPECT_EQ(StoredCursor(Prefs()), "1/0/-1");

  // The stored value is put back by hand; a pause stores the cursor again.
  Prefs().SetInt("currentLine", 7);
  Tree().PushInput(engine::AppPauseEvent{true});
  Frames(1);
  EXPECT_EQ(StoredCursor(Prefs()), "1/0/-1");
  EXPECT_TRUE(sink->Contains("STORY: reading position saved as 0/0/1/0 (the application pauses)"));

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(UntilShown("ButtonNext"));
    Press("ButtonNext");
  }
  ASSERT_TRUE(Until([&] { return Tree().ActiveScene().name == "scene_2"; }, 1));
  ASSERT_TRUE(UntilShown("ButtonNext"));
  Press("ButtonNext");  // the question's Next opens the answers
  EXPECT_TRUE(sink->Contains("(a question is shown)"));
  Press("Choiceser/Answer1");
  EXPECT_TRUE(sink->Contains("(an answer is chosen)"));
  EXPECT_EQ(Prefs().GetInt("currentAnswer"), GlobalVariables::storyBook->currentAnswerIndex);
  EXPECT_EQ(Prefs().GetInt("currentLine"), GlobalVariables::storyBook->currentLine);
}

// A component that misses a collaborator says so once, naming what it looked for and from where, and
// then does nothing: no line is shown and nothing else complains.
TEST_F(StoryDriver, AMissingCollaboratorIsReportedOnceAndItsComponentDoesNothing) {
  struct Case {
    std::string removed;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"<ActionManager/>",
       {"StoryManager on \"Aplikacija\": no ActionManager on its own object; the StoryManager does nothing in this "
        "scene"}},
      {"<TextBox/>",
       {"StoryManager on \"Aplikacija\": no TextBox registered by the scene's bubble; the StoryManager does nothing "
        "in this scene",
        "ActorManager on \"Aplikacija\": no text bubble (TextBox) anywhere in the scene; the ActorManager does "
        "nothing in this scene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    CopyFixture();
    std::ifstream in(CopyRoot() / "Layouts/StoryStage.xml");
    std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = layout.find(c.removed);
    ASSERT_NE(at, std::string::npos);
    layout.erase(at, c.removed.size());
    Write("Layouts/StoryStage.xml", layout);
    ResetTree();
    Play();
    Wait(1);
    std::vector<std::string> errors;
    for (const auto& line : sink->Lines())
      if (line.level == engine::LogLevel::Error && line.text.find("on \"Canvas/Panel/Talk/Actor_") == std::string::npos)
        errors.push_back(line.text);
    EXPECT_EQ(errors, c.errors);
    EXPECT_FALSE(sink->Contains("(a line is shown)"));
    sink->Clear();
  }
}

}  // namespace
}  // namespace playbacktest

namespace playbacktest {
namespace {

class Wardrobe : public PlaybackTest {};

TEST_F(Wardrobe, OutfitsAndHairstylesPersistIntoTheNextScene) {
  Play();
  for (int line = 0; line < 4; ++line) {
    ASSERT_TRUE(UntilShown("ButtonNext"));
    Press("ButtonNext");
  }
  ASSERT_TRUE(Until([&] { return Tree().ActiveScene().name == "scene_2"; }, 1));
  Frames(2);
  EXPECT_EQ(SpriteAt("Actor_Me/Telo"), "Me_Elegant");
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Iza/Short"));
  EXPECT_FALSE(ImageOn("Actor_Me/Kosa_Iza/Straight"));
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Ispred/Short"));
  EXPECT_EQ(SpriteAt("Actor_Ana/Telo"), "Ana_Elegant");
  EXPECT_TRUE(ImageOn("Actor_Ana/Kosa_Iza/Straight"));
  EXPECT_EQ(Prefs().GetString("myclothes"), "Elegant");
  EXPECT_EQ(Prefs().GetString("myhair"), "Short");
}

}  // namespace
}  // namespace playbacktest

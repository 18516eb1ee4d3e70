// The reading cursor over a book made in code.
#include <limits>

#include "StoryTestSupport.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Moves the reading position of a book, made up of chapter, scene, item, line and answer index,
// and checks what each step returns, where the position ends up and what is logged. Lines are
// stepped within an item; when they run out the caller has to ask for the next item, then the next
// scene or chapter. A choice shows its question until an answer index is set and from then on
// plays the reply that answer leads to. Many tests write the position fields directly, standing in
// for a restored or damaged save.
class CursorTest : public StoryTest {
 protected:
  // One chapter, one scene holding: dialogue, a choice (answers 0 and 1 lead
  // to replies 1 and 0), narration.
  StoryBook& BookWithChoice() {
    StoryBook& book = InstallBook({{{"scene_1"}}});
    auto& items = book.listChapter[0].listStoryScene[0].listStoryItems;
    items.push_back(MakeLines<StoryLine>({"hello", "there"}));
    // The first list holds the replies, the second the reply each answer leads to. They are
    // crossed, so using the answer's index as the reply's index would show the wrong text.
    items.push_back(MakeChoice({{"r0 first", "r0 second"}, {"r1 first"}}, {1, 0}));
    items.push_back(MakeLines<Narator>({"after"}));
    return book;
  }

  // Turns a null line into a visible word, so the end of an item can be compared like any text and
  // a failed check prints something readable.
  static std::string Text(const Line* line) { return line ? line->textLine : "<null>"; }
};

// Plays the whole scene in the order a driver would: lines until null, next item, question,
// answer, reply lines until null, next item, end.
TEST_F(CursorTest, WalksThroughAChoiceAsTheDriverDoes) {
  StoryBook& book = BookWithChoice();
  EXPECT_EQ(Text(book.GetCurrentLine()), "hello");
  EXPECT_EQ(Text(book.GetNextLine()), "there");
  // Running out of lines does not move on by itself; the item stays current until GetNextStoryItem
  // is called.
  EXPECT_EQ(Text(book.GetNextLine()), "<null>");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::StoryLine);

  book.GetNextStoryItem();
  EXPECT_EQ(Text(book.GetCurrentLine()), "question");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Choices);
  // The question is the choice's only line. Asking for another gives null and leaves it waiting as
  // a choice until an answer is set.
  EXPECT_EQ(Text(book.GetNextLine()), "<null>");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Choices);
  EXPECT_EQ(book.GetListAnswer().size(), 2U);
  EXPECT_EQ(Text(book.GetCurrentQuestion()), "question");

  // SetAnswer hands the chosen answer's actions back to the caller and puts the line back to 0, so
  // the reply starts at its first line. Answer 1 leads to reply 0, hence "r0 first" below.
  const std::vector<ActionStory> actions = book.SetAnswer(1);
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_EQ(actions[0].function, "Picked");
  EXPECT_EQ(book.currentLine, 0);
  EXPECT_EQ(book.currentAnswerIndex, 1);
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Response);
  EXPECT_EQ(Text(book.GetCurrentLine()), "r0 first");
  EXPECT_EQ(Text(book.GetNextLine()), "r0 second");
  EXPECT_EQ(Text(book.GetNextLine()), "<null>");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Response);

  EXPECT_NE(book.GetNextStoryItem(), nullptr);
  // Leaving the choice forgets the answer; a later choice would otherwise take the old index as
  // its own.
  EXPECT_EQ(book.currentAnswerIndex, -1);
  EXPECT_EQ(Text(book.GetCurrentLine()), "after");
  // The end of the scene is a normal result: null, type TheEnd and an Info line, with no error.
  EXPECT_EQ(book.GetNextStoryItem(), nullptr);
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::TheEnd);
  EXPECT_TRUE(Logged(LogLevel::Info, "currentStoryItem >= tempScene.listStoryItems.Count"));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(CursorTest, ChoiceResumesTheRestoredAnswersReply) {
  StoryBook& book = BookWithChoice();
  book.currentStoryItem = 1;
  book.currentAnswerIndex = 1;  // restored: the second answer leads to reply 0
  book.currentLine = 1;
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Response);
  EXPECT_EQ(Text(book.GetCurrentLine()), "r0 second");
}

// An index left over from elsewhere has no meaning on a dialogue item, and reading its line resets
// it to -1. Reading a line is therefore not free of side effects.
TEST_F(CursorTest, AskingForADialogueLineForgetsTheAnswerIndex) {
  StoryBook& book = BookWithChoice();
  book.currentAnswerIndex = 2;
  book.GetCurrentLine();
  EXPECT_EQ(book.currentAnswerIndex, -1);
  EXPECT_TRUE(Logged(LogLevel::Info, "currentStoryItem: 0"));
  EXPECT_TRUE(Logged(LogLevel::Info, "currentLine: 0"));
}

TEST_F(CursorTest, ChoiceCallsOnAnotherKindOfItemAreLoggedAndChangeNothing) {
  StoryBook& book = BookWithChoice();
  // A line other than 0, so that a SetAnswer which reset the position before checking the item's
  // kind would be noticed.
  book.currentLine = 1;
  EXPECT_TRUE(book.GetListAnswer().empty());
  EXPECT_EQ(book.GetCurrentQuestion(), nullptr);
  EXPECT_TRUE(book.SetAnswer(0).empty());
  EXPECT_EQ(std::make_pair(book.currentLine, book.currentAnswerIndex), std::make_pair(1, -1));
  for (const char* operation : {"GetListAnswer", "GetCurrentQuestion", "SetAnswer"})
    EXPECT_TRUE(Logged(LogLevel::Error, std::string(operation) + ": item 0 of scene_1 is not a choice")) << operation;

  sink_->Clear();
  book.currentStoryItem = 7;
  EXPECT_TRUE(book.SetAnswer(0).empty());
  EXPECT_TRUE(Logged(LogLevel::Error, "SetAnswer: item 7 of scene_1 does not exist"));
}

// Two separate bounds: the answer must exist in the choice, and the reply it names must exist too.
// A refused answer 2 leaves the item a Choices. Answer 0 with reply 5 is accepted, so the item
// becomes a Response that has no line.
TEST_F(CursorTest, BrokenAnswerIndicesNeverReachOutsideTheLists) {
  StoryBook& book = BookWithChoice();
  book.currentStoryItem = 1;
  EXPECT_TRUE(book.SetAnswer(2).empty());
  EXPECT_EQ(OnlyError(), "SetAnswer: no answer 2 among 2 answers");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Choices);

  // An answer whose idResponse names no reply: nothing to show, the driver moves on.
  book.GetCurrentStoryItem()->As<Choices>()->listAnswers[0].idResponse = 5;
  sink_->Clear();
  book.SetAnswer(0);
  EXPECT_EQ(book.GetCurrentLine(), nullptr);
  EXPECT_EQ(OnlyError(), "Choices.GetResponse: the chosen answer leads to reply 5 but the choice has 2 replies");
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Response);

  book.currentLine = -3;
  EXPECT_EQ(book.GetCurrentLine(), nullptr);
}

// Tests each bound from both sides. The book has one chapter and one scene, so 1 is the first
// position past the end, and negative positions give the same messages.
TEST_F(CursorTest, PositionsOutsideTheBookYieldNullWithTheirLogTexts) {
  StoryBook& book = BookWithChoice();
  book.currentScene = 1;
  EXPECT_EQ(book.GetCurrentStoryItem(), nullptr);
  EXPECT_EQ(OnlyError(), "currentScene >= listStoryScene.Count");

  sink_->Clear();
  book.currentScene = -1;
  EXPECT_EQ(book.GetCurrentScene(), nullptr);
  EXPECT_EQ(OnlyError(), "currentScene >= listStoryScene.Count");

  for (const std::int32_t chapter : {1, -1}) {
    sink_->Clear();
    book.currentChapter = chapter;
    EXPECT_EQ(book.GetCurrentLine(), nullptr);
    EXPECT_EQ(book.GetCurrentType(), StoryItemType::TheEnd);
    // Two errors because both calls above look up the chapter, and each logs it once.
    EXPECT_EQ(CountLogged(LogLevel::Error, "currentChapter < listChapter.Count"), 2);
  }

  sink_->Clear();
  book.currentChapter = 1;
  book.ReadCurrentScene();
  EXPECT_TRUE(Logged(LogLevel::Error, "currentChapter < listChapter.Count"));
  EXPECT_TRUE(Logged(LogLevel::Error, "THE END OF STORY!!!!"));
  EXPECT_EQ(ErrorCount(), 2);
}

// Adding 1 to the largest 32-bit integer is undefined for a signed type, so each step must notice
// the end before it increments, and the position must remain as it was.
TEST_F(CursorTest, StepsFromTheLastInt32PositionStayThere) {
  StoryBook& book = BookWithChoice();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Pairs a position field with the call that advances it. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Step {
    std::int32_t StoryBook::*position;
    bool (*step)(StoryBook&);  // whether the step found something
  };
  const Step steps[] = {
      {&StoryBook::currentLine, [](StoryBook& b) { return b.GetNextLine() != nullptr; }},
      {&StoryBook::currentStoryItem, [](StoryBook& b) { return b.GetNextStoryItem() != nullptr; }},
      {&StoryBook::currentScene, [](StoryBook& b) { return b.GetNextScene() != nullptr; }},
      {&StoryBook::currentChapter, [](StoryBook& b) { return b.GetNextChapter() != nullptr; }},
  };
  for (const Step& s : steps) {
    book.*s.position = kMax;
    EXPECT_FALSE(s.step(book));
    EXPECT_EQ(book.*s.position, kMax);
  }
}

// A position inside one scene means nothing in the next, so a move clears the levels below it. The
// answer index goes to -1 and not 0, since 0 would be a chosen first answer.
TEST_F(CursorTest, MovingToTheNextSceneOrChapterResetsTheInnerPositions) {
  StoryBook& book = InstallBook({{{"scene_1", "scene_2"}}, {{"scene_3"}}});
  book.currentStoryItem = 4;
  book.currentLine = 2;
  book.currentAnswerIndex = 1;
  const StoryScene* next = book.GetNextScene();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->nameScene, "scene_2");
  EXPECT_EQ(std::tie(book.currentStoryItem, book.currentLine, book.currentAnswerIndex), std::make_tuple(0, 0, -1));

  // Made nonzero again, because the scene step has just cleared it and the chapter step must be
  // seen doing the same.
  book.currentLine = 3;
  const StoryChapter* chapter = book.GetNextChapter();
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(chapter->name, "2");
  EXPECT_EQ(std::tie(book.currentChapter, book.currentScene, book.currentLine), std::make_tuple(1, 0, 0));
  EXPECT_EQ(book.GetNextChapter(), nullptr);
}

// The stored value 40b selects the start scene with the same letter, scene_47b at index 1. Storing
// 40a afterwards has no effect: once the start is taken, the choice is not made again and the
// reader is not moved.
TEST_F(CursorTest, ChapterWithBranchingStartTakesItsStartSceneOnce) {
  // Seven chapters are needed so that position 6, the one with the branching start, exists.
  std::vector<ChapterPlan> chapters(7, ChapterPlan{{"scene_x"}});
  chapters[6].scenes = {"scene_47a", "scene_47b", "scene_47c"};
  StoryBook& book = InstallBook(chapters);
  prefs_->SetString("NextScene_scene_40", "40b");
  book.currentChapter = 6;
  ASSERT_NE(book.GetCurrentScene(), nullptr);
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_47b");
  EXPECT_EQ(book.currentScene, 1);
  prefs_->SetString("NextScene_scene_40", "40a");
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_47b");

  // Position 7 is not one of the branching chapters.
  book.currentChapter = 5;
  book.currentScene = 0;
  book.CheckStartScene();
  EXPECT_EQ(book.currentScene, 0);
}

// A change is written to the store only when the state really changes: chapter 0 is already
// unlocked and gets no key. Free-to-unlock never takes back an Unlock, as position 4 shows. Saved
// numbers are 0 for Unlock and 1 for FreeToUnlock.
TEST_F(CursorTest, ChapterStateChangesAreMadeAndSaved) {
  StoryBook& book = InstallBook({{{"s"}, ChapterStatus::Unlock}, {{"s"}, ChapterStatus::Lock},
                                 {{"s"}, ChapterStatus::Lock}, {{"s"}, ChapterStatus::Lock},
                                 {{"s"}, ChapterStatus::Unlock}});
  book.SetChaoterUnlock(book.listChapter[0]);
  EXPECT_FALSE(prefs_->HasKey("ChapterStatus_0"));
  book.SetChaoterUnlock(book.listChapter[2]);
  EXPECT_EQ(book.listChapter[2].state, ChapterStatus::Unlock);
  EXPECT_EQ(prefs_->GetInt("ChapterStatus_2", -1), 0);
  // A chapter that is not in the book's list; passing it adds no key, as the count at the end
  // confirms.
  const StoryChapter stranger;
  book.SetChaoterUnlock(stranger);

  book.SetChapterFreeToUnlock(4);  // Unlock stays
  EXPECT_EQ(book.listChapter[4].state, ChapterStatus::Unlock);
  EXPECT_FALSE(prefs_->HasKey("ChapterStatus_4"));
  book.SetChapterFreeToUnlock(3);
  EXPECT_EQ(book.listChapter[3].state, ChapterStatus::FreeToUnlock);
  EXPECT_EQ(prefs_->GetInt("ChapterStatus_3", -1), 1);

  book.SetChaoterUnlockAtIndex(1);
  EXPECT_EQ(prefs_->GetInt("ChapterStatus_1", -1), 0);
  book.SetChapterStatus(5, ChapterStatus::Unlock);
  book.SetChapterFreeToUnlock(5);
  book.SetChapterStatus(-1, ChapterStatus::Unlock);
  // Positions 2, 3 and 1 were saved. Position 5, one past the end, adds nothing and logs nothing,
  // while -1 logs the single error.
  EXPECT_EQ(prefs_->Entries().size(), 3U);
  EXPECT_EQ(OnlyError(), "SetChapterStatus: no chapter at position -1");
}

// With three chapters, position 3 means just past the last one and is kept, along with the scene.
// Anything further, such as 4, or below 0, is taken as damaged and sets the cursor back to the
// start.
TEST_F(CursorTest, ChapterPositionBeyondTheEndResetsTheCursor) {
  StoryBook& book = InstallBook({{{"s"}}, {{"s"}}, {{"s"}}});
  book.currentChapter = 3;
  book.currentScene = 2;
  EXPECT_EQ(book.GetCurrentNumOfChapter(), 3);
  EXPECT_EQ(book.currentScene, 2);
  EXPECT_FALSE(prefs_->HasKey("currentChapter"));

  for (const std::int32_t damaged : {4, -2}) {
    book.currentChapter = damaged;
    book.currentScene = 2;
    EXPECT_EQ(book.GetCurrentNumOfChapter(), 0) << damaged;
    EXPECT_EQ(book.currentScene, 0);
    // The fallback is 0, so getting -1 proves that the reset was also written to the store.
    EXPECT_EQ(prefs_->GetInt("currentAnswer", 0), -1);
  }
}

// A scene's items are read once. A second call finds them present, logs an error and does not
// append them again; clearing the items is what allows a new read.
TEST_F(CursorTest, ReadCurrentSceneReadsOnceAndClearingLetsItReadAgain) {
  StoryBook& book = InstallBook({{{"scene_70"}, ChapterStatus::Unlock, "9"}});
  book.dicActorsData.emplace("Anna", ActorData("Anna", "actor_3"));
  EXPECT_EQ(book.GetActorData("Anna")->texture, "actor_3");
  // Actor names match by exact case, and an unknown one gives null.
  EXPECT_EQ(book.GetActorData("anna"), nullptr);
  book.ReadCurrentScene();
  ASSERT_EQ(book.listChapter[0].listStoryScene[0].listStoryItems.size(), 1U);
  book.ReadCurrentScene();
  EXPECT_TRUE(Logged(LogLevel::Error, "lista je puna 1"));
  book.ClearAllStoryItems();
  EXPECT_TRUE(book.listChapter[0].listStoryScene[0].listStoryItems.empty());
  book.ReadCurrentScene();
  EXPECT_EQ(book.listChapter[0].listStoryScene[0].listStoryItems.size(), 1U);
}

}  // namespace
}  // namespace game::testing

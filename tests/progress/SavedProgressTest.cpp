// Building the book with saved progress and profile, and the progress keys.
#include <limits>

#include "../story/StoryTestSupport.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Writes preference keys, builds the book through GlobalVariables and compares three places: the
// book, the static profile fields and the keys themselves. The keys are input and output at once,
// because building reads them, falls back to defaults and writes corrections, so a test must store
// its keys before it calls Build. Cursor and StoredCursor give the position in the same order of
// chapter, scene, item, answer and line, which lets one list check both. A saved chapter is kept
// just when "startPart2" is already set, so tests about other things set it first.
class SavedProgressTest : public StoryTest {
 protected:
  SavedProgressTest() { UseBook("book15"); }
  // Changes the content and leaves the stored keys as they are; the grown-book test relies on this
  // to meet old progress with a longer book.
  void UseBook(const std::string& folder) { UseContent(FixtureRoot("progress/fixtures/" + folder)); }

  StoryBook& Build() {
    GlobalVariables::SetStoryBook();
    return *GlobalVariables::storyBook;
  }
  void StoreCursor(int chapter, int scene, int item, int answer, int line) {
    prefs_->SetInt("currentChapter", chapter);
    prefs_->SetInt("currentScene", scene);
    prefs_->SetInt("currentStoryItem", item);
    prefs_->SetInt("currentAnswer", answer);
    prefs_->SetInt("currentLine", line);
  }
  // 99 stands for an absent key as well as for one that is not an integer. No test expects it, so
  // either shows up as a mismatch.
  std::vector<int> StoredCursor() const {
    std::vector<int> values;
    for (const char* key : {"currentChapter", "currentScene", "currentStoryItem", "currentAnswer", "currentLine"})
      values.push_back(prefs_->HasKey(key) ? prefs_->GetInt(key, 99) : 99);
    return values;
  }
  static std::vector<int> Cursor(const StoryBook& book) {
    return {book.currentChapter, book.currentScene, book.currentStoryItem, book.currentAnswerIndex, book.currentLine};
  }
};

TEST_F(SavedProgressTest, FirstStartWritesTheDefaultProfileAndCursor) {
  const StoryBook& book = Build();
  EXPECT_EQ(book.numberOfStoryChapter, 15);
  // The answer starts at -1 and not at 0, since 0 is a real answer index; the other four parts
  // start at 0.
  EXPECT_EQ(Cursor(book), (std::vector<int>{0, 0, 0, -1, 0}));
  EXPECT_EQ(StoredCursor(), (std::vector<int>{0, 0, 0, -1, 0}));
  EXPECT_EQ(prefs_->GetString("choosenLanguage"), "_usa");
  EXPECT_EQ(prefs_->GetString("myname"), "Player");
  EXPECT_EQ(prefs_->GetString("myclothes"), "Default");
  EXPECT_EQ(prefs_->GetString("myhair"), "Straight");
  EXPECT_EQ(prefs_->GetInt("startPart2"), 1);
  // The number in the key is the chapter count less one: 15 chapters give "chapter_14_old", and
  // the 17 of the larger book give "chapter_16_old".
  EXPECT_EQ(prefs_->GetInt("chapter_14_old"), 1);
  EXPECT_EQ(std::tie(GlobalVariables::strMyLanguage, GlobalVariables::strMyName, GlobalVariables::strMyChlothes,
                     GlobalVariables::strMyHairstyle, GlobalVariables::strAnimActor),
            std::make_tuple("_usa", "Player", "Default", "Straight", "none"));
  EXPECT_EQ(ErrorCount(), 0);
}

// Three outcomes are told apart: a known code is kept, the retired "_el" and "_hol" become "_usa"
// without an error, and anything else becomes "_usa" with one. A value of the wrong kind, like the
// integer 3, belongs to the last group.
TEST_F(SavedProgressTest, StoredLanguageIsKeptUnlessRetiredOrUnusable) {
  struct Case {
    engine::PreferenceValue stored;
    std::string language;
    bool error;
  };
  const Case cases[] = {
      {std::string("_de"), "_de", false}, {std::string("_el"), "_usa", false}, {std::string("_hol"), "_usa", false},
      {std::string("_xx"), "_usa", true}, {std::string(""), "_usa", true},     {std::int32_t{3}, "_usa", true},
      // Only whole codes of the list name a language: a piece of one does not.
      {std::string("_hols"), "_hols", false}, {std::string("ar"), "_usa", true}, {std::string("_a"), "_usa", true},
      {std::string("s_br"), "_usa", true},    {std::string("_ar_ir"), "_usa", true},
  };
  for (const Case& c : cases) {
    sink_->Clear();
    if (const auto* text = std::get_if<std::string>(&c.stored)) prefs_->SetString("choosenLanguage", *text);
    else prefs_->SetInt("choosenLanguage", std::get<std::int32_t>(c.stored));
    Build();
    EXPECT_EQ(GlobalVariables::strMyLanguage, c.language) << c.language;
    // The fallback is also written to the store, so the next start finds a usable code and does
    // not log the error again.
    if (c.language == "_usa") {
      EXPECT_EQ(prefs_->GetString("choosenLanguage"), "_usa");
    }
    EXPECT_EQ(sink_->Contains(LogLevel::Error, "SetStoryBook: the stored language"), c.error) << c.language;
  }
}

TEST_F(SavedProgressTest, SavedCursorIsRestored) {
  // Without this key the position would count as progress of the older layout, and its chapter 4
  // would become 0.
  prefs_->SetInt("startPart2", 1);
  StoreCursor(4, 0, 2, 1, 5);
  EXPECT_EQ(Cursor(Build()), (std::vector<int>{4, 0, 2, 1, 5}));
}

// The cases stand on both sides of each limit. With 16 entries, chapter 16 is accepted as the end
// and 17 is refused; with one scene, scene 1 is accepted as just past it and 2 is refused. A line
// of 999999 passes and 1000000 does not, and an answer may be -1 but not -2.
TEST_F(SavedProgressTest, SavedCursorTheBookCannotHoldStartsTheStoryOver) {
  prefs_->SetInt("startPart2", 1);
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::vector<int> stored;  // chapter, scene, item, answer, line
    bool kept;
  };
  // The book has 16 entries of one scene each.
  const Case cases[] = {
      {{16, 0, 0, -1, 0}, true},   // the end of the story
      {{3, 1, 999999, 999999, 999999}, true},  // past the chapter's one scene
      {{17, 0, 0, -1, 0}, false},  {{-1, 0, 0, -1, 0}, false},   {{3, 2, 0, -1, 0}, false},
      {{3, -1, 0, -1, 0}, false},  {{3, 0, kMax, -1, 0}, false}, {{3, 0, -1, -1, 0}, false},
      {{3, 0, 0, -2, 0}, false},   {{3, 0, 0, kMax, 0}, false},  {{3, 0, 0, -1, kMax}, false},
      {{3, 0, 0, -1, 1000000}, false},
  };
  for (const Case& c : cases) {
    sink_->Clear();
    StoreCursor(c.stored[0], c.stored[1], c.stored[2], c.stored[3], c.stored[4]);
    // A refused position is replaced as a whole: chapter 3 with scene 2 goes back to chapter 0 and
    // does not keep its valid chapter.
    const std::vector<int> expected = c.kept ? c.stored : std::vector<int>{0, 0, 0, -1, 0};
    EXPECT_EQ(Cursor(Build()), expected) << ::testing::PrintToString(c.stored);
    // The correction reaches the store as well, so a second start would not find the refused
    // position again.
    EXPECT_EQ(StoredCursor(), expected) << ::testing::PrintToString(c.stored);
    EXPECT_EQ(sink_->Contains(LogLevel::Error, "is not one of the book's; the story starts over"), !c.kept)
        << ::testing::PrintToString(c.stored);
  }
  // Stored once more because the loop has already overwritten it; this time the full message with
  // all five numbers is checked.
  StoreCursor(3, 0, kMax, -1, 0);
  Build();
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "SetStoryBook: the saved position (chapter 3, scene 0, item 2147483647, answer -1, line 0) is not "
                     "one of the book's; the story starts over"));
}

// An absent "startPart2" marks the older layout. From 4, 1, 2, 1, 5 just the chapter goes to 0,
// while scene, item, answer and line stay. The second chapter is unlocked, stored as 0, and the
// key is set to 1, so a later build leaves the chapter alone.
TEST_F(SavedProgressTest, ProgressOfTheOlderLayoutOpensTheSecondChapterAndStartsAtTheFirst) {
  StoreCursor(4, 1, 2, 1, 5);
  const StoryBook& book = Build();
  EXPECT_EQ(Cursor(book), (std::vector<int>{0, 1, 2, 1, 5}));
  EXPECT_EQ(book.listChapter[1].state, ChapterStatus::Unlock);
  // The default -1 matters: the expected 0 is a real status, and a default of 0 would hide a
  // missing key.
  EXPECT_EQ(prefs_->GetInt("ChapterStatus_1", -1), 0);
  EXPECT_EQ(prefs_->GetInt("startPart2"), 1);
}

// A finished key unlocks the entry of the same number: "Finished_15" opens listChapter[15] and
// "Finished_8" opens listChapter[8]. "Finished_7" leaves its entry locked. The first Build is
// needed to leave the mark of the shorter book before the longer one is loaded.
TEST_F(SavedProgressTest, GrownBookUnlocksTheChaptersAfterFinishedOnesOnce) {
  Build();  // 15 chapters: marks "chapter_14_old"
  prefs_->SetString("Finished_15", "End");
  prefs_->SetInt("Finished_8", 1);  // written as an integer elsewhere; only presence counts
  prefs_->SetString("Finished_7", "End");  // below the migrated range
  UseBook("book17");
  StoryBook& book = Build();
  EXPECT_EQ(book.numberOfStoryChapter, 17);
  EXPECT_EQ(book.listChapter[15].state, ChapterStatus::Unlock);
  EXPECT_EQ(book.listChapter[8].state, ChapterStatus::Unlock);
  EXPECT_EQ(book.listChapter[7].state, ChapterStatus::Lock);
  EXPECT_EQ(prefs_->GetInt("ChapterStatus_15", -1), 0);
  EXPECT_EQ(prefs_->GetInt("chapter_16_old"), 1);

  // "Finished_15" is still stored, but "chapter_16_old" now marks the move to 17 chapters as done.
  // With its status key deleted, the chapter therefore stays locked instead of being unlocked a
  // second time.
  prefs_->DeleteKey("ChapterStatus_15");
  EXPECT_EQ(Build().listChapter[15].state, ChapterStatus::Lock);
}

TEST_F(SavedProgressTest, ChoosingAChapterResetsThePositionOnlyForAnotherChapter) {
  prefs_->SetInt("startPart2", 1);
  StoreCursor(2, 1, 4, 1, 5);
  StoryBook& book = Build();
  GlobalVariables::SetChapterStory(2);
  EXPECT_EQ(Cursor(book), (std::vector<int>{2, 1, 4, 1, 5}));
  GlobalVariables::SetChapterStory(6);
  EXPECT_EQ(Cursor(book), (std::vector<int>{6, 0, 0, -1, 0}));
  // The new position is in the store at once, without a call to SaveCurrentProgress.
  EXPECT_EQ(StoredCursor(), (std::vector<int>{6, 0, 0, -1, 0}));
}

TEST_F(SavedProgressTest, SavingWritesTheCursorAndResetsOneBeyondTheBook) {
  StoryBook& book = Build();
  book.currentChapter = 2;
  // Scene 3 lies past the entry's one scene and is still saved as it is; the limits on scenes are
  // applied when the book is built.
  book.currentScene = 3;
  book.currentStoryItem = 4;
  book.currentAnswerIndex = 0;
  book.currentLine = 1;
  GlobalVariables::SaveCurrentProgress();
  EXPECT_EQ(StoredCursor(), (std::vector<int>{2, 3, 4, 0, 1}));
  // The log line gives chapter, scene, item and line. The answer, 0 here, is stored but does not
  // appear between the 4 and the 1.
  EXPECT_TRUE(Logged(LogLevel::Info, "- 2- 3 - 4 - 1"));

  book.currentChapter = 17;  // the book has 16 entries: one beyond their end
  GlobalVariables::SaveCurrentProgress();
  EXPECT_EQ(StoredCursor(), (std::vector<int>{0, 0, 0, -1, 0}));
  EXPECT_TRUE(Logged(LogLevel::Info, "- 0- 0 - 0 - 0"));
}

TEST_F(SavedProgressTest, DamagedStoredValuesAreLoggedAndReplacedByDefaults) {
  prefs_->SetInt("startPart2", 1);
  StoreCursor(1, 1, 3, -1, 4);
  // Changes the kind of a key that StoreCursor has just written as an integer, so it must come
  // after that call.
  prefs_->SetString("currentStoryItem", "three");
  prefs_->SetInt("myname", 7);
  prefs_->SetString("myhair", "");
  const StoryBook& book = Build();
  EXPECT_EQ(Cursor(book), (std::vector<int>{1, 1, 0, -1, 4}));
  EXPECT_TRUE(Logged(LogLevel::Error, "GlobalVariables: the stored \"currentStoryItem\" is not an integer; 0 is used"));
  EXPECT_TRUE(Logged(LogLevel::Error, "GlobalVariables: the stored \"myname\" is not a usable text"));
  EXPECT_EQ(prefs_->GetString("myname"), "Player");
  EXPECT_EQ(prefs_->GetString("myhair"), "Straight");
}

TEST_F(SavedProgressTest, ProfileSettersRefuseEmptyTextsAndUnknownLanguages) {
  for (auto setter : {&GlobalVariables::SetMyName, &GlobalVariables::SetMyClothes, &GlobalVariables::SetMyHairstyle})
    setter("");
  EXPECT_EQ(CountLogged(LogLevel::Error, "Invalid Format - prazan string"), 3);
  // No Build has run yet, so an empty store proves that the three refused calls wrote nothing, not
  // even a default.
  EXPECT_TRUE(prefs_->Entries().empty());

  GlobalVariables::SetMyLanguge("_xx");
  GlobalVariables::SetMyLanguge("");
  GlobalVariables::SetMyLanguge("ar");
  EXPECT_TRUE(Logged(LogLevel::Error, "Jezik --_xx-- ne postoji u listi jezika!!!"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Jezik --ar-- ne postoji u listi jezika!!!"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Jezik ---- ne postoji u listi jezika!!!"));
  EXPECT_EQ(GlobalVariables::strMyLanguage, "_usa");

  GlobalVariables::SetMyLanguge("_hol");  // a piece of the list text
  EXPECT_EQ(prefs_->GetString("choosenLanguage"), "_hol");
  // The setter and the build judge "_hol" differently: the setter stores it, and the build treats
  // it as retired and falls back to "_usa".
  Build();
  EXPECT_EQ(GlobalVariables::strMyLanguage, "_usa");

  GlobalVariables::SetMyClothes("Dress");
  EXPECT_EQ(GlobalVariables::strMyChlothes, "Dress");
  EXPECT_EQ(prefs_->GetString("myclothes"), "Dress");
}

// "Ana" fills bytes 0 to 2, so the bad byte is at 3, counted from zero. The text keeps that byte
// in memory, and the valid "myhair" must not be named in a warning.
TEST_F(SavedProgressTest, StoredTextsWithInvalidUtf8AreUsedAsStoredWithAWarningNamingTheKey) {
  prefs_->SetString("myname", "Ana\xFF");
  prefs_->SetString("myhair", "Party");
  Build();
  EXPECT_EQ(GlobalVariables::strMyName, "Ana\xFF");
  EXPECT_EQ(GlobalVariables::strMyHairstyle, "Party");
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "GlobalVariables: the stored \"myname\" holds invalid UTF-8 at byte 3; it is kept as stored and "
                     "shown with U+FFFD"));
  EXPECT_EQ(sink_->Contains(LogLevel::Warning, "UTF-8"), true);
  EXPECT_FALSE(sink_->Contains(LogLevel::Warning, "myhair"));
}

TEST_F(SavedProgressTest, ResetForTestsReturnsTheStoryStateToProgramStart) {
  Build();
  // The fields are given values unlike their starting ones, since otherwise a reset that skipped
  // one of them would go unnoticed.
  GlobalVariables::isNextScene = 2;
  GlobalVariables::lastPlayed = 4;
  GlobalVariables::SetDataPath("/tmp/x");
  Parser::sceneName = "57b";
  GlobalVariables::ResetForTests();
  EXPECT_EQ(GlobalVariables::storyBook, nullptr);
  EXPECT_EQ(std::tie(GlobalVariables::isNextScene, GlobalVariables::lastPlayed, GlobalVariables::isFirstSceneLoaded),
            std::make_tuple(0, 0, false));
  EXPECT_EQ(std::tie(GlobalVariables::strMyName, GlobalVariables::strMyLanguage, GlobalVariables::strAnimActor),
            std::make_tuple("", "", ""));
  EXPECT_TRUE(GlobalVariables::GetDataPath().empty());
  EXPECT_TRUE(Parser::sceneName.empty());
}

// Each step reports once. Installing the switch gives false, and so does "Tester12" while no
// access name is set. Setting the access name gives true, as the current name matches it.
// "tester12" gives false because case counts, and the build gives true after reading the matching
// name from the store.
TEST_F(SavedProgressTest, DeveloperSwitchFollowsTheNameOnlyWithAnAccessName) {
  std::vector<bool> calls;
  GlobalVariables::SetDeveloperSwitch([&](bool on) { calls.push_back(on); });
  GlobalVariables::SetMyName("Tester12");
  GlobalVariables::SetDeveloperAccessName("Tester12");
  GlobalVariables::SetMyName("tester12");
  prefs_->SetString("myname", "Tester12");
  Build();
  EXPECT_EQ(calls, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(SavedProgressTest, SmallProfileHelpers) {
  // The first call answers true and the second false, so asking changes the state; a caller has to
  // keep the answer if it needs it twice.
  EXPECT_TRUE(GlobalVariables::ShowStartLanguage());
  EXPECT_FALSE(GlobalVariables::ShowStartLanguage());

  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "Quillam_gp_usa");
  GlobalVariables::SetFireBaseTopic("Quillam_gp_de");
  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "Quillam_gp_de");
  GlobalVariables::SetFireBaseTopic("");  // written as given, so read back as given
  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "");
  // Checked before the wrong kind is stored below, so that the error OnlyError finds can come from
  // that step alone.
  EXPECT_EQ(ErrorCount(), 0);
  prefs_->SetInt("FirebaseQuillamTopic", 4);
  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "Quillam_gp_usa");
  EXPECT_EQ(OnlyError(), "GlobalVariables: the stored \"FirebaseQuillamTopic\" is not a text; \"Quillam_gp_usa\" is used");

  // The text is appended to "Finished_" to form the key, the same family of keys that unlocks
  // chapters when the book grows.
  GlobalVariables::SetFinished("8");
  EXPECT_EQ(prefs_->GetString("Finished_8"), "End");

  // Marks at the front move to the end as dots, three at most: "!!Hello" becomes "Hello..", and
  // "....x" keeps its fourth dot and becomes ".x...". A mark already at the end, as in "Hi!",
  // stays unchanged, and an empty text stays empty.
  const std::pair<std::string, std::string> texts[] = {
      {"!!Hello", "Hello.."}, {"....x", ".x..."}, {"", ""}, {"Hi!", "Hi!"}, {"!", "."}};
  for (const auto& [text, expected] : texts) {
    // The function changes its argument in place, so it gets a copy and the original is left for
    // the failure message.
    std::string adjusted = text;
    GlobalVariables::SetTackaForArabian(adjusted);
    EXPECT_EQ(adjusted, expected) << text;
  }
}

}  // namespace
}  // namespace game::testing

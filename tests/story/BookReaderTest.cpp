// The book file reader: chapters, saved states, final-scene marking, actors,
// and what a broken book leaves behind.
#include "StoryTestSupport.h"
#include "story/BookReader.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Loads small fixture books and compares the resulting chapters, scenes and actors, together with
// the log, against what each file should give. Read() points the content at a folder, empties the
// shared book and fills it again, so a test can load several books in turn. Saved chapter statuses
// are merged during reading and therefore have to be stored before the call. When a book is
// broken, reading stops at the first error and what was already appended stays. The last test goes
// through Parser, which fills the global story book instead.
class BookReaderTest : public StoryTest {
 protected:
  // Returns a reference to the fixture's one book, not a copy. A second call replaces the contents
  // behind references from the first, so finish with one result before reading again.
  StoryBook& Read(const std::string& folder) {
    UseContent(FixtureRoot("story/fixtures/" + folder));
    // Starting from an empty book makes the counts belong to this read alone; otherwise the
    // chapters of an earlier folder would still be there when a later one fails to load.
    book_ = StoryBook();
    ReadBook(Context(), book_);
    return book_;
  }

  // Flattens a chapter to its isLast flags in scene order, so one comparison checks which scenes
  // are final and also how many there are.
  static std::vector<bool> FinalFlags(const StoryChapter& chapter) {
    std::vector<bool> flags;
    for (const StoryScene& scene : chapter.listStoryScene) flags.push_back(scene.isLast);
    return flags;
  }

  StoryBook book_;
};

// Seven entries but only five story chapters: the end entry at position 5 and the promotion at
// position 6 are in the list without being counted. The closing log line gives entries and actors,
// 7 : 2.
TEST_F(BookReaderTest, ReadsChaptersScenesAndActorsInFileOrder) {
  const StoryBook& book = Read("book");
  // Stops the test here on a wrong size, since the lines below index into the list.
  ASSERT_EQ(book.listChapter.size(), 7U);
  EXPECT_EQ(book.numberOfStoryChapter, 5);
  EXPECT_TRUE(Logged(LogLevel::Info, "+ Number of Story chapter + 5"));
  EXPECT_TRUE(Logged(LogLevel::Info, "+ Finished ReadXMLBook + 7 : 2"));
  EXPECT_EQ(ErrorCount(), 0);

  const StoryChapter& first = book.listChapter[0];
  EXPECT_EQ(first.name, "1");
  EXPECT_EQ(first.state, ChapterStatus::Unlock);
  ASSERT_EQ(first.listStoryScene.size(), 2U);
  const StoryScene& scene = first.listStoryScene[1];
  EXPECT_EQ(std::tie(scene.nameChapter, scene.nameScene, scene.numOfCharacter),
            std::make_tuple("1", "scene_12", 3));
  EXPECT_EQ(book.listChapter[3].state, ChapterStatus::FreeToUnlock);

  ASSERT_EQ(book.dicActorsData.size(), 2U);
  const ActorData& anna = book.dicActorsData.at("Anna");
  EXPECT_EQ(std::tie(anna.name, anna.texture, anna.clothes, anna.hair),
            std::make_tuple("Anna", "actor_3", "Default", "Straight"));
}

// The letter at the end of the last scene's name sets how many scenes count as final: none gives
// 1, b gives 2, c gives 3, d gives 4. The name scene_25b is an exception: with seven scenes it
// marks index 7 - 6 = 1 and the last index 6, and nothing between them.
TEST_F(BookReaderTest, MarksFinalScenesByTheLastScenesLetter) {
  const StoryBook& book = Read("book");
  const std::vector<std::vector<bool>> expected = {
      {false, true},                                    // scene_12: no letter
      {false, true, true, true},                        // scene_57c: the last three
      {false, true, false, false, false, false, true},  // scene_25b: sixth from the end and the last
      {false, true, true},                              // scene_30b: the last two
      {false, true, true, true, true},                  // scene_41d: the last four
      {false, false},                                   // end entry: read, never final
  };
  // Runs over the six expected rows, not the seven entries; the promotion entry after them has no
  // scenes to mark.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(FinalFlags(book.listChapter[i]), expected[i]) << "chapter " << book.listChapter[i].name;
}

// The scene_125b chapter has seven scenes on purpose, so that a sixth from the end exists at index
// 1. A check on the name's ending would mark that one; the ordinary b rule marks indexes 5 and 6.
// The letter e is outside the known ones and counts as no letter, leaving one final scene.
TEST_F(BookReaderTest, OnlyTheExactNameScene25bTakesTheSixthFromTheEnd) {
  const StoryBook& book = Read("final_scene_names");
  ASSERT_EQ(ErrorCount(), 0);
  const std::vector<std::vector<bool>> expected = {
      {false, true, true},                                 // scene_31a: "a" marks the last two
      {false, true, true},                                 // scene_25a: not the exact name
      {false, false, false, false, false, true, true},     // scene_125b: ends like it, is not it
      {false, true},                                       // scene_12e: no variant letter
  };
  ASSERT_EQ(book.listChapter.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(FinalFlags(book.listChapter[i]), expected[i]) << "chapter " << book.listChapter[i].name;
}

// The status is stored for position 6, counted from 0, which is this entry. Taking it over would
// turn the advertisement into an unlocked chapter, so the reader leaves Promotion in place.
TEST_F(BookReaderTest, PromotionEntryKeepsLinksOnlyAndIgnoresSavedStatus) {
  GlobalVariables::SetChapterStatus(6, ChapterStatus::Unlock);
  const StoryChapter& promotion = Read("book").listChapter[6];
  EXPECT_EQ(promotion.name, "Other game");
  EXPECT_EQ(promotion.state, ChapterStatus::Promotion);
  EXPECT_EQ(promotion.linkgp, "https://play.example/other");
  EXPECT_EQ(promotion.linkios, "https://apps.example/other");
  EXPECT_TRUE(promotion.listStoryScene.empty());
}

// Reads the same book twice, first without saved statuses to show the file's Lock at position 2.
// Unlocking the end entry changes only its state: it still is not counted and its scenes still are
// not final, so both decisions follow the file's state and not the saved one.
TEST_F(BookReaderTest, SavedStatusReplacesTheFileStateButNotTheCounting) {
  EXPECT_EQ(Read("book").listChapter[2].state, ChapterStatus::Lock);

  GlobalVariables::SetChapterStatus(2, ChapterStatus::Unlock);
  GlobalVariables::SetChapterStatus(5, ChapterStatus::Unlock);  // the end entry
  const StoryBook& book = Read("book");
  EXPECT_EQ(book.listChapter[2].state, ChapterStatus::Unlock);
  EXPECT_EQ(book.listChapter[5].state, ChapterStatus::Unlock);
  EXPECT_EQ(book.numberOfStoryChapter, 5);
  EXPECT_EQ(FinalFlags(book.listChapter[5]), (std::vector<bool>{false, false}));
}

// Covers two kinds of damage. The number 42 is a valid integer but no status, and is reported
// under chapter name "2" for position 1. A text under an integer key reads as -1, after which the
// file's Lock stays as if nothing had been saved.
TEST_F(BookReaderTest, DamagedSavedStatusIsLoggedAndTheFileStateKept) {
  // Written straight to the store, because SetChapterStatus takes a ChapterStatus and could not
  // produce the text value below.
  prefs_->SetInt("ChapterStatus_1", 42);
  prefs_->SetString("ChapterStatus_2", "Unlock");
  const StoryBook& book = Read("book");
  EXPECT_EQ(book.listChapter[1].state, ChapterStatus::Lock);
  EXPECT_EQ(book.listChapter[2].state, ChapterStatus::Lock);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "ReadXMLBook: the saved status of chapter \"2\" is 42, which is no chapter status; "
                     "the book's state is kept"));
  EXPECT_TRUE(Logged(LogLevel::Error, "GlobalVariables: the stored \"ChapterStatus_2\" is not an integer; -1 is used"));
}

// An unknown name becomes 5, one past Promotion at 4. Since that is neither the end nor a
// promotion, the entry is counted and its final scenes are marked like those of any other story
// chapter.
TEST_F(BookReaderTest, UnknownStateIsLoggedAndReadAsAPlayableChapter) {
  const StoryBook& book = Read("broken_books/unknown_state");
  ASSERT_EQ(book.listChapter.size(), 2U);
  EXPECT_EQ(static_cast<int>(book.listChapter[1].state), 5);
  EXPECT_EQ(book.numberOfStoryChapter, 2);
  EXPECT_EQ(FinalFlags(book.listChapter[1]), (std::vector<bool>{true, true}));
  EXPECT_EQ(OnlyError(), "GetEnumType : _Closed_");
}

// One broken fixture and what must remain of it. The number of entries and the number of counted
// chapters are separate because they can differ in a good book.
struct BrokenBook {
  std::string folder;
  std::size_t chapters;  // appended before the failure
  std::int32_t counted;
  std::vector<std::string> actors;
  // Left empty for the missing book, which is checked by the beginning of its message only.
  std::string error;  // the whole logged error
};

// Actors are read after the chapters, so a chapter error leaves no actors, while an actor error
// keeps all chapters and the actors before it. In the too_few_scenes row the letter c asks for 3
// final scenes where there are 2. The row with -2147483648 takes the smallest 32-bit number, from
// which n - 1 could not be computed without overflow.
TEST_F(BookReaderTest, BrokenBookLogsOneErrorAndKeepsWhatWasReadBeforeIt) {
  const std::string chaptersLost = "; the chapters after it and the actors are not read";
  const BrokenBook cases[] = {
      {"missing", 0, 0, {}, ""},
      {"bad_xml", 0, 0, {}, "ReadXMLBook: [XML/StoryBook] does not parse: Start-end tags mismatch at line 4"},
      {"chapter_without_state", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: chapter has no \"state\" attribute" + chaptersLost},
      {"name_not_decimal", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: chapter name \"two\" is not a decimal integer" + chaptersLost},
      // Chapter n is saved under position n - 1, which a number below 1 does not have.
      {"chapter_below_one", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: chapter name \"-2147483648\" is not a chapter number (1 or more)" +
           chaptersLost},
      {"chapter_zero", 0, 0, {},
       "ReadXMLBook: [XML/StoryBook] line 2: chapter name \"0\" is not a chapter number (1 or more)" + chaptersLost},
      {"characters_not_decimal", 0, 0, {},
       "ReadXMLBook: [XML/StoryBook] line 4: scene attribute \"numOfCharacter\" is \"2x\", not a decimal integer" +
           chaptersLost},
      {"scene_without_name", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: scene has no \"name\" attribute" + chaptersLost},
      {"too_few_scenes", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: chapter \"2\" has 2 scenes, but its last scene \"scene_7c\" marks the "
       "last 3 as final" + chaptersLost},
      {"chapter_without_scene", 0, 0, {},
       "ReadXMLBook: [XML/StoryBook] line 2: chapter \"1\" has no scene" + chaptersLost},
      {"promotion_without_link", 1, 1, {},
       "ReadXMLBook: [XML/StoryBook] line 3: promotion chapter \"Ad\" has no linkios element" + chaptersLost},
      {"duplicate_actor", 1, 1, {"Anna", "me"},
       "ReadXMLBook: [XML/StoryBook] line 5: actor \"me\" is listed twice; the actors after it are not read"},
      {"actor_without_texture", 1, 1, {"me"},
       "ReadXMLBook: [XML/StoryBook] line 4: actor has no \"texture\" attribute; the actors after it are not read"},
  };
  for (const BrokenBook& c : cases) {
    // Each row looks for a single error, so messages of the previous book have to go first.
    sink_->Clear();
    const StoryBook& book = Read("broken_books/" + c.folder);
    EXPECT_EQ(book.listChapter.size(), c.chapters) << c.folder;
    EXPECT_EQ(book.numberOfStoryChapter, c.counted) << c.folder;
    std::vector<std::string> actors;
    for (const auto& [name, actor] : book.dicActorsData) actors.push_back(name);
    EXPECT_EQ(actors, c.actors) << c.folder;
    const std::string error = OnlyError();
    // The loader's own wording follows the resource name, so only the stable start of the message
    // is compared.
    if (c.folder == "missing")
      EXPECT_TRUE(error.starts_with("ReadXMLBook: cannot load XML/StoryBook: RESOURCES: [XML/StoryBook] not found"))
          << error;
    else
      EXPECT_EQ(error, c.error) << c.folder;
    // The count line belongs to a completed read. It is missing even when only an actor failed and
    // every chapter was read.
    EXPECT_FALSE(Logged(LogLevel::Info, "+ Number of Story chapter + " + std::to_string(c.counted))) << c.folder;
  }
}

// Bad bytes are a warning, not an error, and do not stop the reading. Offsets count from 0:
// "scene_1" fills bytes 0 to 6, so the first bad byte is 7, and after "Ana" it is 3.
TEST_F(BookReaderTest, TextsWithInvalidUtf8AreKeptAsReadAndEachIsReportedWithItsLine) {
  const StoryBook& book = Read("invalid_utf8_book");
  ASSERT_EQ(book.listChapter.size(), 1U);
  // A character reference to a lone surrogate comes out as the bytes of one.
  EXPECT_EQ(book.listChapter[0].listStoryScene[0].nameScene, "scene_1\xED\xA0\x80");
  // The actor is stored under the raw bytes, so a lookup has to use the same bytes and not the
  // replacement character.
  EXPECT_TRUE(book.dicActorsData.contains("Ana\xFF"));
  EXPECT_EQ(ErrorCount(), 0);
  const std::vector<std::string> warnings = {
      "ReadXMLBook: [XML/StoryBook] line 3: scene attribute \"name\" holds invalid UTF-8 at byte 7; it is kept as "
      "read and shown with U+FFFD",
      "ReadXMLBook: [XML/StoryBook] line 5: actor attribute \"name\" holds invalid UTF-8 at byte 3; it is kept as "
      "read and shown with U+FFFD",
  };
  for (const std::string& warning : warnings) EXPECT_EQ(CountLogged(LogLevel::Warning, warning), 1) << warning;
  // The loop above finds each expected warning once; this total rules out further ones with a
  // different text.
  EXPECT_EQ(std::count_if(sink_->Lines().begin(), sink_->Lines().end(),
                          [](const engine::LogLine& line) { return line.level == LogLevel::Warning; }),
            2);
}

// The entry point without arguments needs a book in GlobalVariables and reports an error when
// there is none. The status saved at position 2 shows that it also consults the player's store, as
// ReadBook does.
TEST_F(BookReaderTest, ParserReadsIntoTheStoryStatesBookWithItsServices) {
  UseContent(FixtureRoot("story/fixtures/book"));
  Parser::ReadXMLBook();
  EXPECT_EQ(OnlyError(), "ReadXMLBook: there is no book to read into");

  sink_->Clear();
  GlobalVariables::storyBook = std::make_unique<StoryBook>();
  GlobalVariables::SetChapterStatus(2, ChapterStatus::Unlock);
  Parser::ReadXMLBook();
  EXPECT_EQ(GlobalVariables::storyBook->listChapter.size(), 7U);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Unlock);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace game::testing

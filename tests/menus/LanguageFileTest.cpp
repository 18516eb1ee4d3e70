// Reading language files into the interface texts: a whole file, one that
// is short, not XML or holds invalid UTF-8, and the right-to-left shaping
// that keeps positions 25 to 29 as written.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "localisation/DisplayText.h"
#include "localisation/InterfaceTexts.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageManager.h"
#include "platform/rtl/RightToLeft.h"

namespace {

using game::InterfaceTexts;
using game::LanguageFileOutcome;
using game::ReadLanguageFile;

// A file of `count` children, child k holding "text<k>".
std::string FileOf(int count) {
  // Each text carries its own position, so a value that lands in the wrong field shows which child
  // it came from.
  std::string xml = "<Language>";
  for (int k = 0; k < count; ++k) xml += "<t>text" + std::to_string(k) + "</t>";
  return xml + "</Language>";
}

// The shipped file is read from the source tree. A file that cannot be opened gives an empty
// string here, not an error.
std::string Bundled(const std::string& suffix) {
  std::ifstream in(std::string(SG_SOURCE_DIR) + "/content/XML/Language/Language" + suffix + ".xml");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets a fresh log, sink and set of texts. The texts start with the English defaults,
// which is how a test can tell a field that was left alone.
class LanguageFile : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so the sink exists although it is declared
  // after the log.
  LanguageFile() { log.AddSink(sink); }
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  InterfaceTexts texts;
};

// With 62 children, text60 and text61 have no key. They must neither change the outcome nor log a
// line.
TEST_F(LanguageFile, SixtyChildrenFillEveryKeyByPositionAndLaterOnesAreIgnored) {
  const auto read = ReadLanguageFile(FileOf(62), "test", false, texts, log);
  EXPECT_EQ(read.outcome, LanguageFileOutcome::Read);
  EXPECT_EQ(texts.soundOn, "text0");
  EXPECT_EQ(texts.chapter, "text12");
  EXPECT_EQ(texts.startAdChoice2, "text59");
  EXPECT_TRUE(sink->Lines().empty());
}

// Texts are stored as they are read, not all or nothing: children 0 to 58 replace their fields,
// and only position 59 keeps its default. Shaping is on here and leaves Latin text as it is.
TEST_F(LanguageFile, FiftyNineChildrenChangeTheFirstTextsAndLogTheParseError) {
  const auto read = ReadLanguageFile(FileOf(59), "test", true, texts, log);
  EXPECT_EQ(read.outcome, LanguageFileOutcome::TooFewTexts);
  EXPECT_EQ(texts.startAdChoice1, "text58");
  EXPECT_EQ(texts.startAdChoice2, "What are you doing?!");
  EXPECT_TRUE(sink->Contains("Error XML parssing...."));
}

// The second argument only names the source in the log line, where it appears in brackets.
TEST_F(LanguageFile, NotXmlChangesNothingAndSaysWhy) {
  const auto read = ReadLanguageFile("soundOn = Sound ON", "XML/Language/Language_xx", false, texts, log);
  EXPECT_EQ(read.outcome, LanguageFileOutcome::NotXml);
  EXPECT_EQ(texts.soundOn, "Sound ON");
  EXPECT_TRUE(sink->Contains("LANGUAGE: [XML/Language/Language_xx] not a language file"));
}

TEST_F(LanguageFile, ATextWithInvalidUtf8KeepsItsOldValue) {
  std::string xml = FileOf(60);
  // The byte 0xFF cannot occur in UTF-8. With 60 children "text12" occurs once, so only child 12
  // is damaged.
  xml.replace(xml.find("text12"), 6, "Ch\xff");
  const auto read = ReadLanguageFile(xml, "test", false, texts, log);
  EXPECT_EQ(read.rejected, 1U);
  EXPECT_EQ(texts.chapter, "Chapter");
  // A rejected text still uses up its position: child 53 goes to days, not one field further on.
  EXPECT_EQ(texts.days, "text53");
  EXPECT_TRUE(sink->Contains("\"chapter\" (child 12) holds invalid UTF-8"));
}

TEST_F(LanguageFile, ArabicIsShapedExceptThePanelTexts) {
  const std::string file = Bundled("_ar");
  // The same file is read twice, unshaped into logical as the reference and shaped into texts.
  InterfaceTexts logical;
  ReadLanguageFile(file, "XML/Language/Language_ar", false, logical, log);
  ReadLanguageFile(file, "XML/Language/Language_ar", true, texts, log);
  EXPECT_EQ(texts.soundOn, platform::ShapeRightToLeft(logical.soundOn));
  // Without this check the line above would also pass if shaping did nothing at all.
  EXPECT_NE(texts.soundOn, logical.soundOn);
  EXPECT_EQ(texts.chapter, platform::ShapeRightToLeft(logical.chapter));
  // These five fields are positions 25 to 29, in order, and must equal the unshaped reading.
  for (auto field : {&InterfaceTexts::adsQuestion, &InterfaceTexts::yesContinue, &InterfaceTexts::noExit,
                     &InterfaceTexts::noInternet, &InterfaceTexts::exit})
    EXPECT_EQ(texts.*field, logical.*field);
}

TEST_F(LanguageFile, AnArabicTitleReadsTheWordThenTheNumberFromTheRight) {
  ReadLanguageFile(Bundled("_ar"), "XML/Language/Language_ar", true, texts, log);
  // JoinForDisplay takes no language argument and follows this static, so it must be set before
  // each group of checks.
  game::LanguageManager::chosenLanguage = "_ar";
  // The joined string is in drawing order, left to right: the number comes first in it so that a
  // reader starting from the right meets the word first. The chapter text was shaped on reading
  // and is not shaped again.
  EXPECT_EQ(game::JoinForDisplay({texts.chapter, "3"}), "3 " + texts.chapter);
  EXPECT_EQ(game::ShapeForDisplay(game::WaitingForConnectionText("_ar")),
            platform::ShapeRightToLeft("في انتظار الاتصال…"));
  game::LanguageManager::chosenLanguage = "_usa";
  EXPECT_EQ(game::JoinForDisplay({"Chapter", "3"}), "Chapter 3");
  // A suffix without a text of its own gets the English one.
  EXPECT_EQ(game::WaitingForConnectionText("_xx"), "Waiting for the connection…");
  // The static outlives the test, so a value is put back for those that run later in the same
  // process. The checks above are all EXPECT, which lets a failing run reach this line too.
  game::LanguageManager::chosenLanguage = "_eng";
}

TEST(InterfaceTexts, TheKeyTableHasSixtyRowsAndTheEnglishDefaults) {
  const auto keys = game::TextKeys();
  // This must stop the test on failure, since the rows up to 59 are indexed below.
  ASSERT_EQ(keys.size(), 60U);
  EXPECT_EQ(keys[0].name, "soundOn");
  EXPECT_EQ(keys[28].name, "noInternet");
  EXPECT_EQ(keys[59].name, "startAdChoice2");
  // A reserved position keeps its row, so that later keys stay in place, but has no field to fill.
  // Code that walks the table has to check for null.
  EXPECT_EQ(keys[5].field, nullptr);
  const InterfaceTexts defaults;
  EXPECT_EQ(defaults.noInternet, "No Internet connection!\nPlease turn on your data or WiFi.");
  EXPECT_EQ(defaults.days, "day(s)");
}

}  // namespace

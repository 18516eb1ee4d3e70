/*
 * Runs the inspect command as a separate process and checks the JSON document it prints, its exit
 * code and its error text. The fixture gives every test a new scratch folder, so the store
 * prefs.db is absent at first and is then shared by the commands of that one test. Tests read
 * either the bundled content or a small book they write into the scratch folder. InspectJson
 * serves runs that must succeed; tests of failing runs call Inspect and parse the output
 * themselves where a document is still due.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CommandRunner.h"

namespace {

using apptest::Quote;
using apptest::RunStorygame;
using apptest::ScratchDir;
using nlohmann::json;

const std::string kBundledContent = std::string(SG_SOURCE_DIR) + "/content";

class InspectCommandTest : public ::testing::Test {
 protected:
  // Appends --content and --prefs itself, so words holds just the subcommand and its own options.
  // A test that leaves those two out, or points --prefs elsewhere, has to call RunStorygame
  // directly.
  apptest::CommandResult Inspect(const std::string& words, const std::string& content = kBundledContent) {
    return RunStorygame(
        "inspect " + words + " --content " + Quote(content) + " --prefs " + Quote((scratch / "prefs.db").string()),
        scratch.path());
  }
  // EXPECT is used because ASSERT cannot return from a function with a result. Parsing therefore
  // goes on after a bad exit code, and output that is not JSON throws, which also fails the test.
  json InspectJson(const std::string& words, const std::string& content = kBundledContent) {
    const auto result = Inspect(words, content);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return json::parse(result.out);
  }
  // The parent folders are made first, as a stream does not create them. An existing file is
  // replaced, so a test can write its book a second time with other content.
  void Write(const std::string& relative, const std::string& text) {
    const auto file = scratch / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The level must match exactly, the text only as a part of the line, and one such line is
  // enough. The document must have a "log" entry, since reading an absent key of a const json is
  // not allowed.
  static bool Logged(const json& document, const std::string& level, const std::string& text) {
    for (const auto& line : document["log"])
      if (line["level"] == level && line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
  ScratchDir scratch;
};

TEST_F(InspectCommandTest, BookOfTheBundledStoryOnAFirstStart) {
  const json document = InspectJson("book");
  const json& book = document["book"];
  EXPECT_EQ(book["numberOfStoryChapter"], 21);
  EXPECT_EQ(book["cursor"], json::parse(R"({"chapter":0,"scene":0,"item":0,"line":0,"answer":-1})"));
  // The 21 playable chapters at positions 0 to 20 are followed by the End entry at 21 and the
  // Promotion entry at 22. ASSERT stops the test here if the list is shorter than the positions
  // read below.
  ASSERT_EQ(book["chapters"].size(), 23U);
  EXPECT_EQ(book["chapters"][0]["state"], "Unlock");
  EXPECT_EQ(book["chapters"][1]["state"], "Unlock");
  EXPECT_EQ(book["chapters"][2]["state"], "Lock");
  EXPECT_EQ(book["chapters"][21]["state"], "End");
  EXPECT_EQ(book["chapters"][22]["state"], "Promotion");
  EXPECT_FALSE(book["chapters"][22]["linkgp"].get<std::string>().empty());
  // Chapter 4 ends on scene_25b: the sixth scene from the end (23a) and the last are final, 25a is not.
  const json& scenes = book["chapters"][3]["scenes"];
  ASSERT_EQ(scenes.size(), 6U);
  for (std::size_t i = 0; i < scenes.size(); ++i)
    EXPECT_EQ(scenes[i]["isLast"], i == 0 || i == 5) << scenes[i]["name"];
  // Chapter 20 ends on a "d" scene: its last four are final.
  const json& twenty = book["chapters"][19]["scenes"];
  // With 26 scenes the last four are positions 22 to 25, hence the i >= 22 below.
  ASSERT_EQ(twenty.size(), 26U);
  for (std::size_t i = 0; i < twenty.size(); ++i) EXPECT_EQ(twenty[i]["isLast"], i >= 22) << twenty[i]["name"];
  EXPECT_EQ(book["actors"].size(), 13U);

  // What a first start writes.
  const json& prefs = document["prefs"];
  EXPECT_EQ(prefs["choosenLanguage"], "_usa");
  EXPECT_EQ(prefs["myname"], "Player");
  EXPECT_EQ(prefs["currentAnswer"], -1);
  EXPECT_EQ(prefs["startPart2"], 1);
  EXPECT_EQ(prefs["chapter_20_old"], 1);
  // The two numbers in the log line are the chapter and actor counts checked above, so a change of
  // the bundled book touches both places.
  EXPECT_TRUE(Logged(document, "info", "+ Finished ReadXMLBook + 23 : 13"));
}

// Saves progress through the prefs command and reads it back through inspect; both use the same
// prefs.db. The cursor values 1 and 2 differ from the zeros of a first start, so they can only
// have come from the store.
TEST_F(InspectCommandTest, SavedStatesAndCursorComeBack) {
  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote((scratch / "prefs.db").string()) + " import " +
                             Quote((scratch / "saved.json").string()),
                         scratch.path())
                .exitCode,
            1);  // no file yet: refused
  Write("saved.json",
        R"({"ChapterStatus_1": 0, "currentScene": 2, "currentChapter": 1, "startPart2": 1, "myname": "Zoe"})");
  // The same command as before: only the file now existing turns the exit code from 1 into 0.
  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote((scratch / "prefs.db").string()) + " import " +
                             Quote((scratch / "saved.json").string()),
                         scratch.path())
                .exitCode,
            0);
  const json document = InspectJson("book");
  EXPECT_EQ(document["book"]["chapters"][1]["state"], "Unlock");
  EXPECT_EQ(document["book"]["cursor"]["chapter"], 1);
  EXPECT_EQ(document["book"]["cursor"]["scene"], 2);
  EXPECT_EQ(document["prefs"]["myname"], "Zoe");
}

// The positions given on the command line count from 0, while chapter names count from 1:
// --chapter 2 is chapter "3", and --scene 8 is its ninth scene.
TEST_F(InspectCommandTest, SceneWithAChoiceAndAFinalScene) {
  // Scene_20 of chapter 3, where the two parties are offered.
  const json choice = InspectJson("scene --chapter 2 --scene 8");
  EXPECT_EQ(choice["scene"]["name"], "scene_20");
  const json& items = choice["scene"]["items"];
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[1]["type"], "Choices");
  EXPECT_EQ(items[1]["answers"].size(), 2U);
  // Whole objects are compared, so a missing parameter or an additional key fails too. Parameters
  // are strings, even where they look like numbers.
  EXPECT_EQ(items[1]["answers"][1]["actions"][0], json::parse(R"({"function":"NextScene","parameters":["21b"]})"));
  EXPECT_TRUE(Logged(choice, "info", "---------- parsiramo : scene_20"));

  // A final scene's first line carries the video and chapter-finished calls last: scene_57b of chapter "8".
  const json final = InspectJson("scene --chapter 7 --scene 2");
  EXPECT_EQ(final["scene"]["name"], "scene_57b");
  const json& actions = final["scene"]["items"][0]["lines"][0]["actions"];
  // The exact size matters: it makes positions 3 and 4 the last two, which is what shows that the
  // video and finished calls come after the scene's own actions.
  ASSERT_EQ(actions.size(), 5U);
  EXPECT_EQ(actions[0], json::parse(R"({"function":"NextScene","parameters":["58"]})"));
  EXPECT_EQ(actions[1]["function"], "LightRoom");
  EXPECT_EQ(actions[2], json::parse(R"({"function":"AnalitcStoryItem","parameters":["57b","0"]})"));
  EXPECT_EQ(actions[3], json::parse(R"({"function":"LoadFBVideo","parameters":["57b"]})"));
  // The parameter is the chapter's name "8", not its position 7.
  EXPECT_EQ(actions[4], json::parse(R"({"function":"Finished","parameters":["8"]})"));
}

// Failing on content is not the same as printing nothing: the exit code is 1, yet standard output
// still holds a complete document whose log tells what went wrong. InspectJson would reject that
// exit code, so Inspect is called here.
TEST_F(InspectCommandTest, ContentErrorsPrintTheDocumentAndFail) {
  const std::string content = (scratch / "content").string();
  // numOfCharacter="x" is not a number. That one attribute leaves the whole chapter list empty, as
  // checked below.
  Write("content/XML/StoryBook.xml",
        R"(<book><chapter name="1" state="Unlock"><scene name="scene_1" numOfCharacter="x"/></chapter>
           <actor name="Me" texture="actor_0"/></book>)");
  const auto result = Inspect("book", content);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("error"), std::string::npos);
  const json document = json::parse(result.out);
  EXPECT_TRUE(document["book"]["chapters"].empty());
  EXPECT_TRUE(Logged(document, "error", "XML/StoryBook"));

  // A scene file that is missing is reported, and the scene prints empty.
  Write("content/XML/StoryBook.xml",
        R"(<book><chapter name="1" state="Unlock"><scene name="scene_1" numOfCharacter="1"/></chapter></book>)");
  // The book is valid now, but no scene file was written. The path expected in the log is built
  // from the chapter's name, the language and the scene's name, so position 0 appears as "1".
  const auto missing = Inspect("scene --chapter 0 --scene 0", content);
  EXPECT_EQ(missing.exitCode, 1);
  const json scene = json::parse(missing.out);
  EXPECT_TRUE(scene["scene"]["items"].empty());
  EXPECT_TRUE(Logged(scene, "error", "XML/1/_usa/scene_1"));
}

// Calls the program directly, because the fixture's helper would add the very options some rows
// leave out. The missing content folder is the one row with code 1: its words are right, but what
// they name does not exist.
TEST_F(InspectCommandTest, WrongArgumentsAreRefusedClearly) {
  const struct {
    std::string words;
    int exitCode;
  } cases[] = {
      {"inspect", 2},
      {"inspect book", 2},  // no --content / --prefs
      {"inspect chapter --content " + kBundledContent + " --prefs p.db", 2},
      {"inspect scene --content " + kBundledContent + " --prefs p.db --chapter 0", 2},
      {"inspect scene --content " + kBundledContent + " --prefs p.db --chapter -1 --scene 0", 2},
      {"inspect scene --content " + kBundledContent + " --prefs p.db --chapter one --scene 0", 2},
      {"inspect book --content /nonexistent/folder --prefs p.db", 1},
      {"inspect book --content " + kBundledContent + " --prefs p.db --chapter 1", 2},
      {"inspect book --content " + kBundledContent + " --prefs p.db --write=yes", 2},
  };
  for (const auto& wrong : cases) {
    const auto result = RunStorygame(wrong.words, scratch.path());
    EXPECT_EQ(result.exitCode, wrong.exitCode) << wrong.words << ": " << result.err;
    EXPECT_NE(result.err.find("storygame inspect:"), std::string::npos) << wrong.words;
    // Unlike an error inside the content, these faults come before there is a document, so
    // standard output stays empty.
    EXPECT_TRUE(result.out.empty()) << wrong.words;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "p.db"));
}

// An inspector reads: the keys a first start writes are shown but not kept,
// unless --write asks for them.
TEST_F(InspectCommandTest, BookLeavesTheStoreAsItWasUnlessToldToWrite) {
  const std::string store = (scratch / "prefs.db").string();
  EXPECT_EQ(InspectJson("book")["prefs"]["myname"], "Player");
  EXPECT_FALSE(std::filesystem::exists(store));  // not even created

  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote(store) + " set myname Zoe --text", scratch.path()).exitCode, 0);
  const json document = InspectJson("book");
  EXPECT_EQ(document["prefs"]["myname"], "Zoe");
  // The store holds only myname at this point, so startPart2 shows that first-start keys are
  // filled in around the saved ones in the output.
  EXPECT_EQ(document["prefs"]["startPart2"], 1);
  const auto listed = RunStorygame("prefs --prefs " + Quote(store) + " list", scratch.path());
  // The whole object is compared, so any key that inspect had left in the store would fail here.
  EXPECT_EQ(json::parse(listed.out), json::parse(R"({"myname":"Zoe"})"));

  // With --write the keys that were only shown before are kept, and the saved name is not
  // overwritten by the default "Player".
  EXPECT_EQ(InspectJson("book --write")["prefs"]["startPart2"], 1);
  const auto written = RunStorygame("prefs --prefs " + Quote(store) + " list", scratch.path());
  EXPECT_EQ(json::parse(written.out)["startPart2"], 1);
  EXPECT_EQ(json::parse(written.out)["myname"], "Zoe");
}

// As the story driver does: the cursor is set and the scene read; the
// cursor's own lines say why there is no scene, which prints as null.
TEST_F(InspectCommandTest, PositionsPastTheBookPrintNoSceneAndFail) {
  const struct {
    const char* positions;
    const char* cursorLine;
    const char* reason;
  } cases[] = {
      {"--chapter 30 --scene 0", "currentChapter < listChapter.Count",
       "the book has 23 chapters; there is no chapter position 30"},
      {"--chapter 0 --scene 9", "currentScene >= listStoryScene.Count",
       "chapter \"1\" has 6 scenes; there is no scene position 9"},
  };
  // The 23 chapters have positions 0 to 22, so 30 is past the end; chapter "1" has 6 scenes,
  // positions 0 to 5, so 9 is. The reason is looked for on standard error, the cursor's line in
  // the document's log.
  for (const auto& past : cases) {
    const auto result = Inspect(std::string("scene ") + past.positions);
    EXPECT_EQ(result.exitCode, 1) << past.positions;
    EXPECT_NE(result.err.find(past.reason), std::string::npos) << result.err;
    const json document = json::parse(result.out);
    EXPECT_TRUE(document["scene"].is_null()) << document.dump();
    EXPECT_TRUE(Logged(document, "error", past.cursorLine)) << document.dump();
    EXPECT_TRUE(Logged(document, "error", "THE END OF STORY!!!!")) << document.dump();
  }
}

// Raw bytes and a character reference that names no character both reach
// the model; the output shows them as the game draws them.
TEST_F(InspectCommandTest, ContentThatIsNotUtf8PrintsWithReplacementCharacters) {
  const std::string content = (scratch / "content").string();
  Write("content/XML/StoryBook.xml",
        "<book><chapter name=\"1\" state=\"Unlock\"><scene name=\"scene_1\" numOfCharacter=\"1\"/></chapter>"
        "<actor name=\"Me\xff\" texture=\"actor_0\"/></book>");
  Write("content/XML/1/_usa/scene_1.xml",
        "<scene><storyItem type=\"StoryLine\"><line actor=\"Me\" emotion=\"Joy\">Bad \xc3 byte, "
        "bad &#xD800; reference</line></storyItem></scene>");
  const auto book = Inspect("book", content);
  // Parsing empty output would throw, so this stops first and shows the error text instead.
  ASSERT_FALSE(book.out.empty()) << book.err;
  // The three bytes are U+FFFD in UTF-8; the single byte ff in the name becomes one such
  // character.
  EXPECT_EQ(json::parse(book.out)["book"]["actors"][0]["name"], "Me\xef\xbf\xbd");

  const auto scene = Inspect("scene --chapter 0 --scene 0", content);
  ASSERT_FALSE(scene.out.empty()) << scene.err;
  const std::string text = json::parse(scene.out)["scene"]["items"][0]["lines"][0]["text"];
  // Checking only the start and the end leaves open how many replacement characters the reference
  // D800 turns into; at least one is required.
  EXPECT_TRUE(text.starts_with("Bad \xef\xbf\xbd byte, bad \xef\xbf\xbd")) << text;
  EXPECT_TRUE(text.ends_with(" reference")) << text;
}

TEST_F(InspectCommandTest, StoreThatCannotBeUsedFails) {
  // A folder where the store should be.
  const auto folder = RunStorygame(
      "inspect book --content " + Quote(kBundledContent) + " --prefs " + Quote(scratch.path().string()), scratch.path());
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_TRUE(folder.out.empty());
  EXPECT_NE(folder.err.find(scratch.path().string()), std::string::npos) << folder.err;

  // One that can be read but not written: inspected as it is, but not built on.
  const std::string store = (scratch / "prefs.db").string();
  // The store has to exist with a key in it before it is made read-only, or there would be nothing
  // to inspect.
  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote(store) + " set myname Zoe --text", scratch.path()).exitCode, 0);
  // A local object, so it is destroyed before the fixture's scratch folder and lifts the
  // protection in time for the folder to be removed.
  const apptest::ReadOnlyFile readOnly(store);
  if (!readOnly.ok()) GTEST_SKIP() << "no read-only file can be made here";
  EXPECT_EQ(InspectJson("book")["prefs"]["myname"], "Zoe");
  // Reading the same store worked just above, so the failure comes from the writing that --write
  // asks for, and the message must name the store.
  const auto written = Inspect("book --write");
  EXPECT_EQ(written.exitCode, 1);
  EXPECT_NE(written.err.find(store), std::string::npos) << written.err;
}

}  // namespace

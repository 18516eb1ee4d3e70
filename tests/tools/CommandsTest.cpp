// The tools as a tester runs them: the bundled content passes check and
// explore; saves and warp on real store files; and every kind of bad input
// gives one line and a non-zero exit, leaving the stores as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "../app/CommandRunner.h"
#include "ToolsFixtures.h"

namespace {

using apptest::Quote;
using apptest::RunStorygame;

// Read in place by the tests; the one that needs a fault copies it first.
const std::string kContent = std::string(SG_SOURCE_DIR) + "/content";

// GoogleTest builds a new fixture object for each test, so each has its own scratch folder and no
// store carries over to another.
class CommandsTest : public ::testing::Test {
 protected:
  apptest::CommandResult Run(const std::string& arguments) { return RunStorygame(arguments, scratch_.path()); }
  // Gives a path only and creates nothing, which is what lets a test name a store that does not
  // exist yet.
  std::string Store(const std::string& name) { return (scratch_ / name).string(); }
  apptest::ScratchDir scratch_;
};

TEST_F(CommandsTest, TheBundledContentPassesCheckAndExplore) {
  const auto check = Run("check --content " + Quote(kContent));
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  // No findings means no text at all, while the JSON form below still prints an empty array.
  EXPECT_EQ(check.out, "");
  const auto json = Run("check --json --content " + Quote(kContent));
  EXPECT_EQ(json.out, "[]\n");
  const std::string page = Store("routes.html");
  const auto explore = Run("explore --content " + Quote(kContent) + " --html " + Quote(page));
  EXPECT_EQ(explore.exitCode, 0) << explore.out << explore.err;
  // The counts are those of the bundled story, so a new scene or decision there changes this text.
  EXPECT_NE(explore.out.find("2 playthroughs, 2 to the end of the story; 7 of 7 scenes reached"), std::string::npos)
      << explore.out;
  EXPECT_NE(toolstest::ReadFile(page).find("<svg"), std::string::npos);
  const auto explored = Run("explore --json --content " + Quote(kContent));
  EXPECT_NE(explored.out.find("\"playthroughs\": 2"), std::string::npos) << explored.out;
}

TEST_F(CommandsTest, CheckReportsFileAndLineFirstAndExitsOne) {
  const toolstest::ContentFolder copy;
  std::filesystem::copy(kContent, copy.Path(), std::filesystem::copy_options::recursive);
  const auto scene = copy.Path() / "XML/1/_usa/scene_2.xml";
  std::string text = toolstest::ReadFile(scene);
  // 18 is the length of SoundOn_PartyMusic. Were the text gone from the scene, find would give
  // npos and replace would throw, failing the test.
  text.replace(text.find("SoundOn_PartyMusic"), 18, "SoundOn_Gong");
  std::ofstream(scene) << text;
  const auto run = Run("check --content " + Quote(copy.Path().string()));
  EXPECT_EQ(run.exitCode, 1);
  // The whole output is compared, so this also proves that there is one finding and nothing
  // printed around it. The path starts with the folder as it was passed to --content.
  EXPECT_EQ(run.out, copy.Path().string() + "/XML/1/_usa/scene_2.xml:5: sound-unknown: \"Gong\" is neither a sound "
                                            "effect nor a music track\n");
}

TEST_F(CommandsTest, WarpWritesAWitnessPathAndSavesReplaysIt) {
  const std::string store = Store("prefs.db");
  // The store does not exist before this, so everything read from it below was written by the
  // warp. The letter b picks the record 3b at scene_2.
  const auto warp = Run("warp --content " + Quote(kContent) + " --prefs " + Quote(store) + " --to scene_4 --path b");
  ASSERT_EQ(warp.exitCode, 0) << warp.err;
  EXPECT_NE(warp.out.find("warped to scene_4 (chapter position 1, scene position 0) along scene_2=3b"),
            std::string::npos)
      << warp.out;
  // The step scene_2=3b is stored under NextScene_ plus the scene's name, with 3b as its value.
  const auto record = Run("prefs --prefs " + Quote(store) + " get NextScene_scene_2");
  EXPECT_EQ(record.out, "3b\n");
  // The warp lands in the second chapter, and the first one is recorded as ended.
  EXPECT_EQ(Run("prefs --prefs " + Quote(store) + " get Finished_1").out, "End\n");
  const auto saves = Run("saves --content " + Quote(kContent) + " --prefs " + Quote(store));
  EXPECT_EQ(saves.exitCode, 0) << saves.out << saves.err;
  // Positions count from 0 while the chapter is shown by name: chapter position 1 in the warp's
  // output is chapter 2 here.
  EXPECT_NE(saves.out.find("at chapter 2, scene_4 (scene position 0), item 0, line 0: playable"), std::string::npos)
      << saves.out;
}

TEST_F(CommandsTest, SavesSaysWhatNoLongerFits) {
  const std::string store = Store("old.db");
  // Five separate runs build up one store. The scene position 7 is past the book's end, scene_9 is
  // wrong in a record's key, 3x is wrong in a record's value, and 9 is no chapter.
  for (const std::string set : {"currentScene 7 --int", "startPart2 1 --int", "NextScene_scene_9 3a --text",
                                "NextScene_scene_2 3x --text", "ChapterStatus_9 0 --int"})
    ASSERT_EQ(Run("prefs --prefs " + Quote(store) + " set " + set).exitCode, 0);
  // Taken after the last set and before saves, so a difference later can only come from saves.
  const std::string before = toolstest::ReadFile(store);
  const auto saves = Run("saves --content " + Quote(kContent) + " --prefs " + Quote(store));
  EXPECT_EQ(saves.exitCode, 1);
  // The parts of the position that were never set show as 0. The third text leaves out the key
  // because the record itself belongs to a real scene, scene_2, and only its value is stale.
  for (const char* said : {"the saved position (chapter 0, scene 7, item 0, answer 0, line 0) is not one of the book's",
                           "\"NextScene_scene_9\" belongs to scene_9, which is no longer a scene of the book",
                           "names scene_3x, which is no longer a scene of the book",
                           "\"ChapterStatus_9\" names no chapter"})
    EXPECT_NE(saves.out.find(said), std::string::npos) << said << "\n" << saves.out;
  EXPECT_EQ(toolstest::ReadFile(store), before) << "saves only reads";
}

TEST_F(CommandsTest, BadInputGivesOneLineAndLeavesStoresAlone) {
  // Text in place of a store: the file exists, so the commands get past the "does not exist"
  // answer and fail on reading it.
  const std::string corrupt = Store("corrupt.db");
  std::ofstream(corrupt) << "this is not a store";
  const std::string missing = Store("missing.db");
  const std::string content = Quote(kContent);
  // The chapter is never closed, so the XML is not well formed. The folder has to outlive the loop
  // below, since the cases hold only its path.
  const toolstest::ContentFolder brokenBook(std::map<std::string, std::string>{{"XML/StoryBook.xml", "<book><chapter name=\"1\"></book>"}});
  const std::string broken = Quote(brokenBook.Path().string());
  struct Case {
    std::string arguments;
    int exitCode;
    std::string says;
  };
  // Exit code 2 is for a command line that asks for something impossible, such as an unknown
  // option, a missing one or a scene the book lacks; 1 is for files that are absent or do not
  // read. With both a broken book and a corrupt store, saves names the book. A missing store is an
  // error for saves but not for warp, whose cases here fail on their arguments instead.
  const Case cases[] = {
      {"check --content /no/such/folder", 1, "does not exist"},
      {"explore --content /no/such/folder", 1, "does not exist"},
      {"check", 2, "--content DIR is required"},
      {"explore --content " + broken, 1, "the book does not read"},
      {"saves --content " + broken + " --prefs " + Quote(corrupt), 1, "the book does not read"},
      {"check --content " + content + " --frobnicate", 2, "--frobnicate"},
      {"explore --content " + content + " --limit none", 2, "--limit"},
      {"saves --content " + content + " --prefs " + Quote(corrupt), 1, "cannot read"},
      {"saves --content " + content + " --prefs " + Quote(missing), 1, "does not exist"},
      {"warp --content " + content + " --prefs " + Quote(corrupt) + " --to scene_4", 1, "cannot read"},
      {"warp --content " + content + " --prefs " + Quote(missing) + " --to scene_99", 2, "scene_99 is not a scene"},
      {"warp --content " + content + " --prefs " + Quote(missing) + " --to scene_4 --path e", 2, "path letters"},
      {"warp --content " + content + " --prefs " + Quote(missing), 2, "--to SCENE is required"},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide the rest; the arguments in the
  // message tell which it was.
  for (const Case& c : cases) {
    const auto run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
  }
  // Checked once after the loop, which covers the saves and warp cases together.
  EXPECT_EQ(toolstest::ReadFile(corrupt), "this is not a store") << "a corrupt store is neither repaired nor moved";
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a refused warp makes no store";
}

TEST_F(CommandsTest, WarpRefusesASceneNoPathReachesAndChangesNothing) {
  // scene_1 writes NextScene_9, which names no scene of this book, so the chapter ends there and
  // play never goes on to scene_2.
  const toolstest::ContentFolder folder({
      {"XML/StoryBook.xml",
       "<book><chapter name=\"1\" state=\"Unlock\"><scene name=\"scene_1\" numOfCharacter=\"1\"/>"
       "<scene name=\"scene_2\" numOfCharacter=\"1\"/></chapter><actor name=\"Narator\" texture=\"n\"/></book>"},
      {"XML/1/_usa/scene_1.xml",
       "<scene><storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\" action=\"NextScene_9\">A.</line>"
       "</storyItem></scene>"},
      {"XML/1/_usa/scene_2.xml", "<scene><storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\">B.</line></storyItem></scene>"},
  });
  const std::string store = Store("prefs.db");
  const auto warp = Run("warp --content " + Quote(folder.Path().string()) + " --prefs " + Quote(store) + " --to scene_2");
  // Exit code 1, unlike scene_99 above with 2: scene_2 is in the book, so the argument is valid
  // and it is the search that fails.
  EXPECT_EQ(warp.exitCode, 1);
  EXPECT_NE(warp.err.find("no decision path reaches scene_2"), std::string::npos) << warp.err;
  EXPECT_FALSE(std::filesystem::exists(store));
}

}  // namespace

// The testers' panel in the bundled main menu: the switch for the exact
// access name, the chapter button wrapping, the scene buttons (at most 30,
// their listeners by the item map), jumps only along a decision path that
// reaches the scene (its records and "Finished_" keys written; a scene no
// path reaches refused with the reason), item jumps, the wipe and the
// screenshot's file.

#include <algorithm>
#include <regex>

#include "DevPanelFixture.h"

namespace {

using devpaneltest::DevPanelTest;
using devpaneltest::kAccessName;
using game::GlobalVariables;
using game::HelpTest;
namespace fs = std::filesystem;

// Orders a snapshot of the store by key, so that two snapshots compare equal whatever order the
// entries came in.
std::vector<engine::PreferenceEntry> Sorted(std::vector<engine::PreferenceEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

// ---------------------------------------------------------------- the switch

TEST_F(DevPanelTest, TheSwitchShowsForTheExactAccessNameOnly) {
  struct Case {
    const char* name;
    bool shown;
    bool frameRate;
  };
  const Case cases[] = {
      {kAccessName, true, true},
      {"QuillboxFan", false, true},  // contains it: the frame-rate display stays, the switch does not show
      {"quillbox", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store, and OpenMainMenu writes nothing for the empty name; without this
    // the last case would still find "quillbox" stored.
    Prefs().DeleteKey("myname");
    OpenMainMenu(c.name);
    EXPECT_EQ(ActiveSelf(HelpTest::kSwitch), c.shown);
    // The display is tested for existence and the switch for its active flag: for other names the
    // first is gone from the tree, while the second stays there inactive.
    EXPECT_EQ(Tree().Find("Canvas/HUDFPS") != nullptr, c.frameRate);
    EXPECT_FALSE(ActiveSelf(HelpTest::kChapterButton)) << "the panel itself waits for the switch";
  }
}

TEST_F(DevPanelTest, ANameChangedAwayHidesTheSwitchAndTheOpenPanel) {
  OpenMainMenu();
  ButtonAt(HelpTest::kSwitch).Press();
  EXPECT_TRUE(ActiveSelf(HelpTest::kChapterButton));
  EXPECT_TRUE(ActiveSelf(HelpTest::kSceneButtons));
  // No frame runs between this call and the checks, so the change of name must reach the switch
  // and the panel at once.
  GlobalVariables::SetMyName("Mara");
  EXPECT_FALSE(ActiveSelf(HelpTest::kSwitch));
  EXPECT_FALSE(ActiveSelf(HelpTest::kChapterButton));
  EXPECT_FALSE(ActiveSelf(HelpTest::kSceneButtons));
  GlobalVariables::SetMyName(kAccessName);
  EXPECT_TRUE(ActiveSelf(HelpTest::kSwitch));
  // A single press opens the panel, so the change of name really closed it; had it kept its open
  // state while hidden, this press would close it.
  ButtonAt(HelpTest::kSwitch).Press();
  EXPECT_TRUE(ActiveSelf(HelpTest::kChapterButton));
  ButtonAt(HelpTest::kSwitch).Press();
  EXPECT_FALSE(ActiveSelf(HelpTest::kChapterButton)) << "the switch shows and hides the panel";
}

TEST_F(DevPanelTest, WithoutAnAccessNameTheSwitchNeverShows) {
  // Empties the settings before the menu opens. With no access name and no player name, a plain
  // comparison would find two equal empty strings, and the switch must stay hidden even then.
  engine::Settings::Install({});
  OpenMainMenu("");
  EXPECT_FALSE(ActiveSelf(HelpTest::kSwitch));
  GlobalVariables::SetMyName("Anyone");
  EXPECT_FALSE(ActiveSelf(HelpTest::kSwitch));
}

// ---------------------------------------------------------------- chapters and scene buttons

TEST_F(DevPanelTest, ThePanelStartsOnTheLastChapterAndWrapsToTheFirst) {
  OpenMainMenu();
  // chapNum is a zero-based position, so the last of the five playable chapters is 4 while its
  // label reads "Chapter 5". The next step would be 5, past the end, and gives 0 instead.
  EXPECT_EQ(HelpTest::chapNum, 4);
  EXPECT_EQ(TextAt(std::string(HelpTest::kChapterButton) + "/Text"), "Chapter 5");
  EXPECT_TRUE(ActiveSelf(SceneButton(0)));
  EXPECT_EQ(TextAt(SceneButton(0) + "/Text"), "301");
  EXPECT_FALSE(ActiveSelf(SceneButton(1)));

  Panel().SetChapNum();
  EXPECT_EQ(HelpTest::chapNum, 0);
  EXPECT_EQ(TextAt(std::string(HelpTest::kChapterButton) + "/Text"), "Chapter 1");
  const char* suffixes[] = {"1", "2", "3a", "3b"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TextAt(SceneButton(i) + "/Text"), suffixes[i]);
  // The chapter has four scenes, so buttons 0 to 3 carry their suffixes and those from 4 on must
  // be hidden, not left with the labels of another chapter.
  for (int i = 4; i < HelpTest::kSceneButtonCount; ++i) EXPECT_FALSE(ActiveSelf(SceneButton(i))) << i;
}

TEST_F(DevPanelTest, AChapterOfMoreThanThirtyScenesShowsTheFirstThirty) {
  OpenMainMenu();
  Panel().SetChapNum();  // 1
  Panel().SetChapNum();  // 2
  Panel().SetChapNum();  // 3: 32 scenes
  ASSERT_EQ(TextAt(std::string(HelpTest::kChapterButton) + "/Text"), "Chapter 3");
  for (int i = 0; i < HelpTest::kSceneButtonCount; ++i) {
    EXPECT_TRUE(ActiveSelf(SceneButton(i))) << i;
    // Button 0 reads "200" and button 29 reads "229"; the last two of the 32 scenes get no button.
    EXPECT_EQ(TextAt(SceneButton(i) + "/Text"), std::to_string(200 + i));
  }
  EXPECT_EQ(Tree().Find(SceneButton(30)), nullptr);
}

TEST_F(DevPanelTest, SceneButtonsListenersFollowTheItemMap) {
  OpenMainMenu();
  Panel().SetChapNum();
  Panel().SetChapNum();  // chapter 2: scene_90a (in the map), scene_90b, scene_91 (not)
  struct Case {
    int button;
    bool inMap;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.button);
    // A scene in the item map fires listeners 0 and 3, which jump and stay in the menu so that an
    // item can be picked. Other scenes fire 0, 1 and 2, which jump and go on to play the scene.
    const engine::Button& button = ButtonAt(SceneButton(c.button));
    ASSERT_EQ(button.PersistentCount(), 4U);
    EXPECT_TRUE(button.PersistentEnabled(0)) << "listener 0 keeps what the scene set";
    EXPECT_EQ(button.PersistentEnabled(1), !c.inMap);
    EXPECT_EQ(button.PersistentEnabled(2), !c.inMap);
    EXPECT_EQ(button.PersistentEnabled(3), c.inMap);
  }
}

TEST_F(DevPanelTest, WrappingAroundABookWithoutPlayableChaptersIsRefused) {
  OpenMainMenu();
  // Cleared only after the menu has opened on position 4. With a count of zero there is no first
  // chapter to wrap to, so the position must stay as it was.
  Book().numberOfStoryChapter = 0;
  Panel().SetChapNum();
  EXPECT_EQ(HelpTest::chapNum, 4);
  EXPECT_TRUE(Logged("No chapter to choose"));
}

// ---------------------------------------------------------------- jumps

TEST_F(DevPanelTest, AJumpWritesTheWitnessPathsRecordsAndTheReadingPosition) {
  OpenMainMenu();
  Panel().SetChapNum();
  Panel().SetChapNum();  // chapter 2
  ButtonAt(SceneButton(0)).Press();  // scene_90a: listeners 0 and 3, so it stays here
  // The frame gives a scene change, had the press asked for one, the chance to happen before the
  // active scene is checked.
  Frames(1);
  EXPECT_EQ(Tree().ActiveScene().name, "MainMenu");
  EXPECT_TRUE(Panel().LastJumpMade());
  EXPECT_EQ(Book().currentChapter, 1);
  EXPECT_EQ(Book().currentScene, 0);
  EXPECT_EQ(Book().currentStoryItem, 0);
  EXPECT_EQ(Book().currentAnswerIndex, -1);
  EXPECT_EQ(Book().currentLine, 0);
  // The fallback -9 is none of the expected values, so a key that was never written cannot pass,
  // not even where -1 is expected.
  EXPECT_EQ(Prefs().GetInt("currentChapter", -9), 1);
  EXPECT_EQ(Prefs().GetInt("currentScene", -9), 0);
  EXPECT_EQ(Prefs().GetInt("currentStoryItem", -9), 0);
  EXPECT_EQ(Prefs().GetInt("currentAnswer", -9), -1);
  EXPECT_EQ(Prefs().GetInt("currentLine", -9), 0);
  // What a player who got there has: the decision of chapter 1 and its end.
  EXPECT_EQ(Prefs().GetString("NextScene_scene_2"), "3a");
  // The key counts chapters from one while currentChapter counts from zero: standing at position
  // 1, in chapter 2, means that chapter 1 is finished.
  EXPECT_EQ(Prefs().GetString("Finished_1"), "End");
  EXPECT_EQ(TextAt(HelpTest::kStatus), "Jumped to scene_90a along scene_2=3a");
  // "90a" has 6 items in the map.
  for (int i = 0; i < HelpTest::kItemButtonCount; ++i) EXPECT_EQ(ActiveSelf(ItemButton(i)), i < 6) << i;
}

TEST_F(DevPanelTest, ASceneNoPathReachesIsRefusedWithTheReasonAndNothingChanges) {
  OpenMainMenu();
  Panel().SetChapNum();
  Panel().SetChapNum();
  // The whole store is compared later, so a refused jump that writes a single record or part of a
  // path is caught.
  const auto before = Sorted(Prefs().Entries());
  const int chapter = Book().currentChapter, scene = Book().currentScene;
  ButtonAt(SceneButton(1)).Press();  // scene_90b: scene_90a always leads past it
  // scene_90b is in the item map, so its button alone would not start the scene; this call asks
  // for that directly and must do nothing after the refusal.
  Panel().GoToChosenScene();
  Frames(1);
  EXPECT_FALSE(Panel().LastJumpMade());
  EXPECT_EQ(Tree().ActiveScene().name, "MainMenu") << "a refused jump plays nothing";
  EXPECT_EQ(Sorted(Prefs().Entries()), before);
  EXPECT_EQ(Book().currentChapter, chapter);
  EXPECT_EQ(Book().currentScene, scene);
  std::string status = TextAt(HelpTest::kStatus);
  std::erase(status, '\n');  // the rows keep their spaces
  EXPECT_NE(status.find("No jump to scene_90b: no decision path reaches scene_90b"), std::string::npos) << status;
  EXPECT_TRUE(Logged("HelpTest: No jump to scene_90b"));
  for (int i = 0; i < HelpTest::kItemButtonCount; ++i) EXPECT_FALSE(ActiveSelf(ItemButton(i))) << i;
}

TEST_F(DevPanelTest, AJumpToASceneOutsideTheItemMapLeavesTheItemButtons) {
  OpenMainMenu();
  Panel().SetChapNum();
  Panel().SetChapNum();
  // The panel takes the scene's position from the name of the object it is given, here "0" for the
  // first scene of the chapter.
  Panel().SetNextSceneParam(&At(SceneButton(0)));  // scene_90a: six item buttons
  Panel().SetNextSceneParam(&At(SceneButton(2)));  // scene_91
  EXPECT_TRUE(Panel().LastJumpMade());
  EXPECT_EQ(Book().currentScene, 2);
  for (int i = 0; i < HelpTest::kItemButtonCount; ++i) EXPECT_EQ(ActiveSelf(ItemButton(i)), i < 6) << i;
}

TEST_F(DevPanelTest, ItemJumpsStayInsideTheJumpedScene) {
  OpenMainMenu();
  // No scene has been jumped to yet, so there are no story items to choose from and the request is
  // refused.
  Panel().SetNextStoryItemIndex(&At(ItemButton(1)));
  EXPECT_TRUE(Logged("No item jump: choose a scene first"));
  Panel().SetChapNum();
  Panel().SetChapNum();
  Panel().SetNextSceneParam(&At(SceneButton(0)));  // scene_90a, three story items in its file
  Panel().SetNextStoryItemIndex(&At(ItemButton(2)));
  EXPECT_EQ(Book().currentStoryItem, 2);
  EXPECT_EQ(Prefs().GetInt("currentStoryItem", -9), 2);
  EXPECT_TRUE(Panel().LastJumpMade());
  // The map shows six item buttons for scene_90a but its file holds three items, so button 5 is
  // visible and still refused. The message counts from one, hence "not 6" for position 5.
  Panel().SetNextStoryItemIndex(&At(ItemButton(5)));
  EXPECT_EQ(TextAt(HelpTest::kStatus), "No item jump: scene_90a has 3 story items, not 6");
  EXPECT_EQ(Book().currentStoryItem, 2);
  EXPECT_FALSE(Panel().LastJumpMade()) << "nothing plays after a refused item";
}

TEST_F(DevPanelTest, SetNextSceneIndexJumpsInTheFirstChapter) {
  OpenMainMenu();
  // The panel stands on chapter position 4 here, yet this call works on position 0. Its scenes are
  // 1, 2, 3a and 3b, so position 3 is scene_3b and position 7 below does not exist.
  Panel().SetNextSceneIndex(3);  // scene_3b, past the decision for it
  EXPECT_TRUE(Panel().LastJumpMade());
  EXPECT_EQ(Book().currentChapter, 0);
  EXPECT_EQ(Book().currentScene, 3);
  EXPECT_EQ(Prefs().GetString("NextScene_scene_2"), "3b");
  EXPECT_NE(Prefs().GetString("Finished_1"), "End") << "the chapter ends in the scene jumped to, not before it";
  Panel().SetNextSceneIndex(7);
  EXPECT_FALSE(Panel().LastJumpMade());
  EXPECT_EQ(TextAt(HelpTest::kStatus), "No jump: chapter position 0 has no scene at position 7");
  EXPECT_EQ(Book().currentScene, 3);
  Panel().SetNextSceneParam(nullptr);
  EXPECT_TRUE(Logged("the scene button's name is not a scene position"));
}

TEST_F(DevPanelTest, AJumpAndPlayGoesToTheScene) {
  OpenMainMenu();
  Panel().SetChapNum();  // chapter 1: scene_2 is not in the item map, so its button jumps and plays
  // Checked before the press, so that a wrong listener is not mistaken for a jump that failed to
  // play.
  ASSERT_TRUE(ButtonAt(SceneButton(1)).PersistentEnabled(2));
  ButtonAt(SceneButton(1)).Press();
  Frames(1);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_2");
  EXPECT_EQ(Prefs().GetInt("currentScene", -9), 1);
}

// ---------------------------------------------------------------- store and screenshots

TEST_F(DevPanelTest, ResetPreferencesWipesTheStore) {
  OpenMainMenu();
  // Joins the keys written by the fixture and by opening the menu; the wipe must spare none of
  // them.
  Prefs().SetString("Chapter_3", "08/08/2019 14:03:00");
  ButtonAt("Canvas/MainMenu/TestReset").Press();
  EXPECT_TRUE(Prefs().Entries().empty());
  EXPECT_TRUE(Logged("HelpTest: ResetPreferences: every stored preference is deleted"));
}

TEST_F(DevPanelTest, AScreenshotGoesToTheDataFoldersDataSave) {
  OpenMainMenu();
  Panel().SaveScreenShoot();
  EXPECT_FALSE(Tree().App().TakePendingCapture()) << "no data folder: no file at the root of the file system";
  EXPECT_TRUE(Logged("No screenshot: the program has no data folder"));

  // The folder lies inside the scratch content, so the destructor removes it along with the rest.
  GlobalVariables::SetDataPath(Content() / "data");
  Panel().SaveScreenShoot();
  const auto file = Tree().App().TakePendingCapture();
  ASSERT_TRUE(file);
  EXPECT_TRUE(fs::is_directory(Content() / "data/DataSave"));
  EXPECT_EQ(file->parent_path(), Content() / "data/DataSave");
  // Month and day start at 1, so their patterns rule out a leading zero. Hours, minutes and
  // seconds may be 0, and \d{1,2} would also accept "09"; the fixed times of the next test settle
  // that they are not padded.
  EXPECT_TRUE(std::regex_match(file->filename().string(), std::regex(R"(scr_\d{4}_[1-9]\d?_[1-9]\d?_\d{1,2}_\d{1,2}_\d{1,2}\.png)")))
      << *file;
  EXPECT_TRUE(Logged("--- TakeScreenShot : " + file->string()));
}

TEST(ScreenShotFile, NumbersWithoutLeadingZeros) {
  std::tm local{};
  local.tm_year = 2019 - 1900;
  // std::tm counts months from zero and years from 1900, so 7 must come out as 8 and 119 as 2019.
  local.tm_mon = 7;
  local.tm_mday = 5;
  local.tm_hour = 4;
  local.tm_min = 3;
  local.tm_sec = 9;
  EXPECT_EQ(HelpTest::ScreenShotFile("/data", local), fs::path("/data/DataSave/scr_2019_8_5_4_3_9.png"));
  local.tm_mon = 11;
  local.tm_mday = 31;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 0;
  EXPECT_EQ(HelpTest::ScreenShotFile("/d", local), fs::path("/d/DataSave/scr_2019_12_31_23_59_0.png"));
}

// ---------------------------------------------------------------- the item map

TEST(ItemMap, FortyThreeScenesByTheirSuffix) {
  const auto& map = HelpTest::dicsShowStoryItem();
  EXPECT_EQ(map.size(), 43U);
  struct Case {
    const char* suffix;
    int items;
  };
  for (const Case c : {Case{"17", 9}, Case{"90a", 6}, Case{"118", 13}, Case{"133c", 10}, Case{"155", 3}}) {
    ASSERT_TRUE(map.contains(c.suffix)) << c.suffix;
    EXPECT_EQ(map.at(c.suffix), c.items) << c.suffix;
  }
  // The "scene_" prefix is optional but the rest must match a key exactly: "90a" and "17" are in
  // the map, so "90" and "17a" are not found.
  struct Shown {
    const char* scene;
    bool inMap;
  };
  for (const Shown c : {Shown{"scene_90a", true}, Shown{"90a", true}, Shown{"scene_90", false}, Shown{"scene_17a", false},
                        Shown{"scene_", false}, Shown{"", false}})
    EXPECT_EQ(HelpTest::isShowStoryItem(c.scene), c.inMap) << c.scene;
  EXPECT_EQ(HelpTest::SceneSuffix("scene_63c"), "63c");
  EXPECT_EQ(HelpTest::SceneSuffix("Prologue"), "Prologue") << "a name without the prefix is shown whole";
}

}  // namespace

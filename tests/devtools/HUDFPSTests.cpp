// The testers' frame-rate display: who keeps it, what it shows and in which colour.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DevtoolsRegistry.h"
#include "devtools/HUDFPS.h"
#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace {

constexpr engine::ColorF kRed{1, 0, 0, 1};
constexpr engine::ColorF kYellow{1, 1, 0, 1};
constexpr engine::ColorF kGreen{0, 1, 0, 1};

TEST(FrameRate, TheColourFollowsTheRate) {
  // Each limit belongs to the better colour: 14.99 is red and 15 yellow, 24.99 is yellow and 25
  // green.
  const std::vector<std::pair<float, engine::ColorF>> cases = {
      {0, kRed}, {10, kRed}, {14.99F, kRed}, {15, kYellow}, {20, kYellow}, {24.99F, kYellow}, {25, kGreen}, {30, kGreen},
  };
  for (const auto& [rate, colour] : cases) EXPECT_EQ(game::FrameRateColour(rate), colour) << rate;
}

TEST(FrameRate, TheDisplayIsKeptForNamesThatContainTheAccessName) {
  struct Case {
    const char* player;
    const char* access;
    bool kept;
  };
  // The match is a case-sensitive search anywhere in the player's name. Every string contains the
  // empty one, so an empty access name needs its own rule, or the last two rows would keep the
  // display.
  const std::vector<Case> cases = {
      {"Quillbox", "Quillbox", true},      {"QuillboxFan", "Quillbox", true}, {"MyQuillbox", "Quillbox", true},
      {"quillbox", "Quillbox", false},     {"Mara", "Quillbox", false},       {"", "Quillbox", false},
      {"Mara", "", false},                 {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::KeepsDeveloperDisplay(c.player, c.access), c.kept) << '"' << c.player << "\" / \"" << c.access << '"';
}

TEST(FrameRate, TheTextHasTwoDecimalsAndTheSceneLine) {
  // 59.999 is rounded to 60.00, not cut to 59.99. The line break stays even when there is no scene
  // name.
  EXPECT_EQ(game::FrameRateText(59.999F, "MainMenu"), "60.00 FPS\nMainMenu");
  EXPECT_EQ(game::FrameRateText(20, ""), "20.00 FPS\n");
}

class HUDFPSTest : public ::testing::Test {
 protected:
  HUDFPSTest()
      : prefs_(engine::PreferenceStore::InMemory(log_)),
        resources_(std::filesystem::path(SG_SOURCE_DIR) / "tests/devtools/fixtures") {
    engine::RegisterEngineComponents(registry_);
    game::RegisterDevtoolsComponents(registry_);
    game::GlobalVariables::Attach({log_, *prefs_, resources_});
    engine::Settings settings;
    settings.Set("developerAccessName", engine::SettingKind::Text, "Quillbox");
    engine::Settings::Install(std::move(settings));
    // Contains the access name without being equal to it, which is enough to keep the display in
    // the tests that leave the name alone.
    game::GlobalVariables::strMyName = "QuillboxTester";
    tree_ = std::make_unique<engine::SceneTree>(
        engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
    tree_->LoadBuildList();
  }
  ~HUDFPSTest() override {
    tree_.reset();
    engine::Settings::Install({});
    game::GlobalVariables::strMyName.clear();
    // The book is static and only one test makes it; dropped here, it cannot reach the tests that
    // follow.
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
  }
  void Open(const std::string& scene) { ASSERT_TRUE(tree_->LoadSceneNow(scene)); }
  void Frames(int n, float step) {
    for (int i = 0; i < n; ++i) tree_->Frame(step);
  }
  // Looks the object up on each call, because opening a scene again replaces it and a kept pointer
  // would be stale. Null means that the display is gone or has no text.
  engine::Text* Display() {
    engine::SceneObject* fps = tree_->Find("Canvas/FPS");
    return fps ? fps->GetComponent<engine::Text>() : nullptr;
  }

  engine::Log log_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneTree> tree_;
};

TEST_F(HUDFPSTest, EveryHalfSecondTheMeanRateOfItsFramesAndTheSceneItOpenedIn) {
  struct Case {
    float step;
    const char* text;
    engine::ColorF colour;
  };
  for (const Case& c : {Case{1.0F / 30, "30.00 FPS\nHud", kGreen}, Case{1.0F / 20, "20.00 FPS\nHud", kYellow},
                        Case{1.0F / 10, "10.00 FPS\nHud", kRed}}) {
    Open("Hud");
    Frames(1, c.step);  // the display starts
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(Display()->text, "");
    // Half a second of frames and one more, so that rounding in the summed steps cannot leave the
    // refresh just short: 16 frames at 1/30, 11 at 1/20 and 6 at 1/10.
    Frames(static_cast<int>(std::lround(0.5F / c.step)) + 1, c.step);
    EXPECT_EQ(Display()->text, c.text) << c.step;
    EXPECT_EQ(Display()->color, c.colour) << c.step;
  }
}

TEST_F(HUDFPSTest, OtherPlayersAndUnnamedOnesNeverSeeIt) {
  for (const char* name : {"Mara", ""}) {
    // Set before the scene opens, since the display is kept or removed when it starts.
    game::GlobalVariables::strMyName = name;
    Open("Hud");
    Frames(1, 1.0F / 60);
    EXPECT_EQ(tree_->Find("Canvas/FPS"), nullptr) << '"' << name << '"';
  }
  engine::Settings::Install({});  // no access name at all: no one is a tester
  game::GlobalVariables::strMyName = "Quillbox";
  Open("Hud");
  Frames(1, 1.0F / 60);
  EXPECT_EQ(tree_->Find("Canvas/FPS"), nullptr);
}

TEST_F(HUDFPSTest, InTheGameplaySceneTheSceneLineIsTheStorysCurrentScene) {
  game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
  game::StoryChapter chapter;
  chapter.listStoryScene.resize(2);
  chapter.listStoryScene[1].nameScene = "scene_3a";
  game::GlobalVariables::storyBook->listChapter.push_back(std::move(chapter));
  game::GlobalVariables::storyBook->currentScene = 1;
  Open("Gameplay");
  // One frame starts the display and the other 31 pass the half second; the 30 frames further down
  // bring the next refresh.
  Frames(32, 1.0F / 60);
  EXPECT_EQ(Display()->text, "60.00 FPS\nscene_3a");
  game::GlobalVariables::storyBook->currentScene = 7;  // past the chapter: no line, and the cursor is left alone
  Frames(30, 1.0F / 60);
  EXPECT_EQ(Display()->text, "60.00 FPS\n");
  EXPECT_EQ(game::GlobalVariables::storyBook->currentScene, 7);
}

TEST_F(HUDFPSTest, AStoppedClockShowsNoRateRatherThanNotANumber) {
  Open("Hud");
  Frames(1, 1.0F / 60);
  // At scale zero frames pass without game time, so a rate taken from them would divide by zero.
  // One such value in the running sum would spoil the mean after the clock starts again.
  tree_->SetTimeScale(0);
  Frames(10, 1.0F / 60);
  tree_->SetTimeScale(1);
  Frames(31, 1.0F / 60);
  EXPECT_EQ(Display()->text, "60.00 FPS\nHud");
}

// Headless runs pass idle frames in one step: the display shows the same.
TEST_F(HUDFPSTest, SkippedFramesShowWhatSteppedOnesShow) {
  constexpr float kStep = 1.0F / 60;
  Open("Hud");
  Frames(1, kStep);
  int frames = 0;
  while (frames < 200) {
    const int idle = tree_->IdleFrames(kStep, 200 - frames);
    EXPECT_LT(idle, 30) << "a refresh is never skipped";
    if (idle > 0) {
      tree_->SkipIdleFrames(kStep, idle);
      frames += idle;
    }
    // The stepped frame lets the refresh that ended the idle stretch take place, and moves the
    // loop on when no frame could be skipped.
    tree_->Frame(kStep);
    ++frames;
  }
  // Copied, because opening the scene again replaces the display this text belongs to.
  const std::string skipped = Display()->text;
  Open("Hud");
  Frames(201, kStep);
  EXPECT_EQ(skipped, Display()->text);
  EXPECT_EQ(skipped, "60.00 FPS\nHud");
}

}  // namespace

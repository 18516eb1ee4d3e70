#pragma once
// The story playback in the engine, in this process: a scene tree over a
// content folder (the small stage under fixtures/stage unless a test names
// another), an in-memory preference store, the game's components, and the
// desktop host whose calls the tests read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "chapters/ChapterRegistry.h"
#include "playback/PlaybackRegistry.h"
#include "shell/ShellRegistry.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "../common/TempFolder.h"

namespace playbacktest {

inline const std::filesystem::path kFixture = std::filesystem::path(SG_SOURCE_DIR) / "tests/playback/fixtures/stage";

class PlaybackTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0F / 60.0F;

  PlaybackTest() : prefs_(engine::PreferenceStore::InMemory(log)) {
    log.AddSink(sink);
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterChapterComponents(registry);
    game::RegisterPlaybackComponents(registry);
    game::GlobalVariables::Attach({log, *prefs_, *Loader()});
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::isFirstSceneLoaded = false;
    game::GlobalVariables::isNextScene = 0;
    game::GlobalVariables::strAnimActor = "none";
    game::LanguageManager::chosenLanguage = "_eng";
    game::MoxalineCMS::SetHost(nullptr);
  }
  ~PlaybackTest() override {
    tree_.reset();
    game::GlobalVariables::Detach();
    game::GlobalVariables::storyBook.reset();
    if (!copy_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(copy_, ignored);
    }
  }

  // A private copy of the fixture, for tests that change a file of it. Call before Tree().
  void CopyFixture() {
    if (!copy_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(copy_, ignored);
    }
    copy_ = testsupport::NewTempFolder("playback-test");
    std::filesystem::copy(kFixture, copy_, std::filesystem::copy_options::recursive);
    content_ = copy_;
    loader_.reset();
    game::GlobalVariables::Attach({log, *prefs_, *Loader()});
  }
  // The game's own content instead of the fixture. Call before Tree().
  void UseBundledContent() {
    content_ = std::filesystem::path(SG_SOURCE_DIR) / "content";
    loader_.reset();
    game::GlobalVariables::Attach({log, *prefs_, *Loader()});
  }
  const std::filesystem::path& CopyRoot() const { return copy_; }
  // Drops the scene tree (and the store's contents), so the next Tree() builds anew from the content.
  void ResetTree() {
    tree_.reset();
    Prefs().DeleteAll();
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::isFirstSceneLoaded = false;
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(content_ / relative) << text;
  }

  engine::PreferenceStore& Prefs() { return *prefs_; }
  engine::SceneTree& Tree() {
    if (!tree_) {
      tree_ = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *Loader(), registry, prefs_.get(), nullptr});
      tree_->LoadBuildList();
      game::InstallStorySceneFiles(*tree_);
    }
    return *tree_;
  }
  // Opens the start scene, which opens the story scene under the reading position.
  // The bundled game shows its main menu first; its play button goes on where the reading position is.
  void Play() {
    ASSERT_TRUE(Tree().LoadSceneNow("Start"));
    Frames(2);
    if (Tree().ActiveScene().name == "MainMenu") {
      Press("Canvas/MainMenu/ButtonPlay");
      Frames(2);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tree().Frame(kStep);
  }
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.999F)); }
  // Runs frames until holds() or until `seconds` have passed; whether it held.
  bool Until(const std::function<bool()>& holds, float seconds) {
    for (int frame = 0; !holds(); ++frame) {
      if (static_cast<float>(frame) * kStep >= seconds) return false;
      Frames(1);
    }
    return true;
  }
  bool UntilShown(const std::string& path, float seconds = 2) {
    return Until([&] { return Tree().Find(path) && Shown(path); }, seconds);
  }

  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  std::string TextAt(const std::string& path) {
    auto* text = At(path).GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  std::string BubbleText() { return TextAt("TextBox/Text"); }
  std::string SpriteAt(const std::string& path) {
    auto* image = At(path).GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name : "<none>";
  }
  bool ImageOn(const std::string& path) { return At(path).GetComponent<engine::Image>()->Enabled(); }
  // A saved reading position at the start of the chapter at that position.
  void SaveChapterStart(int chapter) {
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
             {"startPart2", 1}, {"currentChapter", chapter}, {"currentScene", 0}, {"currentStoryItem", 0},
             {"currentLine", 0}, {"currentAnswer", -1}})
      Prefs().SetInt(key, value);
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  // Presses the button and runs a frame, as a tap does.
  void Press(const std::string& path) {
    At(path).GetComponent<engine::Button>()->Press();
    Frames(1);
  }
  const std::vector<game::HostCall>& HostCalls() { return game::MoxalineCMS::Desktop()->Calls(); }
  // The errors logged, but for the main menu's tester tools: their components belong to a layer above
  // playback, which these tests do not register.
  std::string Errors() const {
    std::string all;
    for (const auto& line : sink->Lines()) {
      if (line.level != engine::LogLevel::Error) continue;
      if (line.text.find("\"HUDFPS\"") != std::string::npos || line.text.find("\"HelpTest\"") != std::string::npos) continue;
      all += line.text + "\n";
    }
    return all;
  }

  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;

 private:
  engine::ResourceLoader* Loader() {
    if (!loader_) loader_ = std::make_unique<engine::ResourceLoader>(content_);
    return loader_.get();
  }
  std::filesystem::path content_ = kFixture;
  std::filesystem::path copy_;
  std::unique_ptr<engine::ResourceLoader> loader_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace playbacktest

/*
 * Gives each test a scratch copy of the content, an in-memory store and freshly reset process-wide
 * game state. The constructor prepares all this without making a scene tree; Tree() makes that on
 * first use, so a test can still change settings or preferences beforehand. OpenMainMenu stores
 * the player's name, loads the menu and runs two frames, after which the path helpers look up
 * objects in the live tree. Tests therefore open the menu before they use Panel() or a button.
 * Teardown drops the tree first, then the shared state and the folder.
 */
#pragma once
// The bundled main menu with the testers' panel, in this process, over a
// copy of the game's content whose book is the small one of fixtures/XML
// (chapters 1 and 2 with scene files, a chapter of 32 scenes, five playable
// chapters); an in-memory store; the developer access name "Quillbox".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chapters/ChapterRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "devtools/HelpTest.h"
#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "native/MoxalineCMS.h"
#include "playback/PlaybackRegistry.h"
#include "progress/GlobalVariables.h"
#include "shell/Input.h"
#include "shell/ShellRegistry.h"
#include "story/StoryBook.h"
#include "../common/TempFolder.h"

namespace devpaneltest {

namespace fs = std::filesystem;

inline constexpr const char* kAccessName = "Quillbox";

class DevPanelTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0F / 60.0F;

  DevPanelTest() : prefs_(engine::PreferenceStore::InMemory(log)) {
    log.AddSink(sink);
    const fs::path source(SG_SOURCE_DIR);
    content_ = testsupport::NewTempFolder("dev-panel-test");
    fs::copy(source / "content", content_, fs::copy_options::recursive);
    // The bundled story goes; the panel's own book takes its place.
    for (const fs::directory_entry& entry : fs::directory_iterator(content_ / "XML"))
      if (entry.path().filename() != "Language") fs::remove_all(entry.path());
    // fs::copy has no overwrite option here and throws on a file that already exists, so the
    // fixtures must not repeat a file of the Language entry kept above.
    fs::copy(source / "tests/devpanel/fixtures/XML", content_ / "XML", fs::copy_options::recursive);
    loader_ = std::make_unique<engine::ResourceLoader>(content_);
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterChapterComponents(registry);
    game::RegisterPlaybackComponents(registry);
    game::RegisterDevtoolsComponents(registry);
    // These statics outlive a test, so what an earlier one left is cleared before Attach hands
    // over this test's log, store and loader.
    game::GlobalVariables::ResetForTests();
    game::GlobalVariables::Attach({log, *prefs_, *loader_});
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
    game::MoxalineCMS::ResetState();
    game::MoxalineCMS::SetHost(nullptr);
    game::HelpTest::chapNum = -1;
    engine::Settings settings;
    settings.Set(game::HelpTest::kAccessNameSetting, engine::SettingKind::Text, kAccessName);
    engine::Settings::Install(std::move(settings));
    game::GlobalVariables::SetDeveloperAccessName(kAccessName);
    // A player past the first launch, in English.
    prefs_->SetInt("isAppStarted", 1);
    prefs_->SetString("choosenLanguage", "_usa");
  }
  ~DevPanelTest() override {
    // The tree goes while the store, the loader and the attached globals it worked with still
    // exist.
    tree_.reset();
    engine::Settings::Install({});
    game::GlobalVariables::Detach();
    game::GlobalVariables::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
    game::HelpTest::chapNum = -1;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the whole test program.
    std::error_code ignored;
    fs::remove_all(content_, ignored);
  }

  engine::SceneTree& Tree() {
    if (!tree_) {
      tree_ = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *loader_, registry, prefs_.get(), nullptr});
      tree_->LoadBuildList();
    }
    return *tree_;
  }
  // Opens the main menu the way the start scene does, and lets it start.
  void OpenMainMenu(const std::string& playerName = kAccessName) {
    // An empty name writes nothing, so a name stored earlier stays unless the test deletes
    // "myname" first.
    if (!playerName.empty()) prefs_->SetString("myname", playerName);
    game::GlobalVariables::isFirstSceneLoaded = true;
    // A fatal assertion leaves only this helper: after a failed load the frames are skipped, but
    // the calling test goes on.
    ASSERT_TRUE(Tree().LoadSceneNow("MainMenu"));
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tree().Frame(kStep);
  }

  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  // A missing object counts as not shown here, whereas ActiveSelf throws through At.
  bool Shown(const std::string& path) { return Tree().Find(path) && At(path).ActiveInHierarchy(); }
  bool ActiveSelf(const std::string& path) { return At(path).ActiveSelf(); }
  std::string TextAt(const std::string& path) {
    auto* text = At(path).GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  engine::Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<engine::Button>(); }
  game::HelpTest& Panel() { return *At("HelpTest").GetComponent<game::HelpTest>(); }
  game::StoryBook& Book() { return *game::GlobalVariables::storyBook; }
  engine::PreferenceStore& Prefs() { return *prefs_; }
  bool Logged(const std::string& text) const { return sink->Contains(text); }
  const fs::path& Content() const { return content_; }

  static std::string SceneButton(int i) { return std::string(game::HelpTest::kSceneButtons) + "/" + std::to_string(i); }
  static std::string ItemButton(int i) { return std::string(game::HelpTest::kItemButtons) + "/" + std::to_string(i); }

  // Must stay declared before prefs_, which is built from it in the constructor's initialiser
  // list; members are made in order of declaration.
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;

 private:
  std::unique_ptr<engine::PreferenceStore> prefs_;
  fs::path content_;
  std::unique_ptr<engine::ResourceLoader> loader_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace devpaneltest

/*
 * Gives each test its own scene tree, log, in-memory preferences and resource loader, and connects
 * them to the game's static state. That static state outlives a test, so it is reset both before a
 * tree is built and after it is gone. A test usually fills Prefs and calls Online first, then
 * OpenMainMenu, so that the scene finds those values as it starts. Time passes only through
 * Frames, which the waiting, pressing and opening helpers also use. The lookups go through the
 * tree by path and need a loaded scene.
 */
#pragma once
// The bundled menu scenes in this process: a scene tree over the game's
// content, an in-memory store, the engine's, shell's and chapter layer's
// components, and a connectivity manager whose fields the tests set (its
// component stays disabled, so no check runs).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "chapters/ChapterPreview.h"
#include "chapters/ChapterRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/Input.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"

namespace menustest {

inline const std::filesystem::path kContent = std::filesystem::path(SG_SOURCE_DIR) / "content";
// Monday 5 August 2019, 14:03:00.
inline const platform::Moment kServerTime = *platform::ParseStoredMoment("08/05/2019 14:03:00");

class MenusTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0F / 60.0F;

  // The log is declared above the private members, so it already exists when the preferences are
  // made from it.
  MenusTest() : prefs_(engine::PreferenceStore::InMemory(log)), resources_(kContent) {
    log.AddSink(sink);
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterChapterComponents(registry);
    game::GlobalVariables::ResetForTests();
    game::GlobalVariables::Attach({log, *prefs_, resources_});
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
    game::MoxalineCMS::SetHost(nullptr);
    tree_ = std::make_unique<engine::SceneTree>(
        engine::SceneTree::Services{log, resources_, registry, prefs_.get(), nullptr});
    tree_->LoadBuildList();
  }
  // The tree goes first, while the log, preferences and resources it was given still exist. Only
  // then are the statics detached from them and reset for the next test.
  ~MenusTest() override {
    tree_.reset();
    game::GlobalVariables::Detach();
    game::GlobalVariables::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
  }

  // A kept connectivity manager with a connection and that server time.
  game::InternetManager& Online(platform::Moment time = kServerTime) {
    // The holder is made once and survives scene loads, so Online may come before OpenMainMenu. A
    // later call only changes the fields, as when a test moves the server time on by 30 hours.
    if (!internet_) {
      engine::SceneObject& holder = Tree().CreateObject("Internet");
      Tree().DontDestroyOnLoad(holder);
      auto component = std::make_unique<game::InternetManager>();
      // Disabled before it is attached, so it is never enabled inside the tree.
      component->SetEnabled(false);
      internet_ = static_cast<game::InternetManager*>(&holder.Attach(std::move(component)));
    }
    internet_->hasInternet = true;
    internet_->serverTime = time;
    internet_->serverTimeIsLocal = false;
    return *internet_;
  }

  // Opens the main menu the way the start scene does, and lets it start.
  void OpenMainMenu() {
    game::GlobalVariables::isFirstSceneLoaded = true;
    ASSERT_TRUE(Tree().LoadSceneNow("MainMenu"));
    Frames(2);
  }

  engine::SceneTree& Tree() { return *tree_; }
  engine::PreferenceStore& Prefs() { return *prefs_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tree().Frame(kStep);
  }
  // Rounds a part of a step up to a whole frame: 0.5 seconds gives 30 frames, 0.51 gives 30.6 and
  // so 31.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.999F)); }
  // Throws instead of returning null, so a wrong path fails the test with that path in the
  // message.
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  std::string TextAt(const std::string& path) {
    auto* text = At(path).GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  void Press(const std::string& path) {
    At(path).GetComponent<engine::Button>()->Press();
    Frames(1);
  }
  // The row's entries, in order (the template left out).
  std::vector<engine::SceneObject*> Entries() {
    std::vector<engine::SceneObject*> entries;
    // Entries being destroyed can still be children of the row after a refresh, so they are
    // skipped and not counted twice.
    for (engine::SceneObject* child : At(kRow).Children())
      if (child->Name() != "ButtonEmpty" && !child->IsDestroying()) entries.push_back(child);
    return entries;
  }
  game::ChapterPreview& Preview() { return *game::ChapterPreview::Instance(); }
  const std::vector<game::HostCall>& HostCalls() { return game::MoxalineCMS::Desktop()->Calls(); }

  static constexpr const char* kRow = "Canvas/Chapters/LayoutHolder/Scroll/ChapterScroll/Scroll";

  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;

 private:
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  std::unique_ptr<engine::SceneTree> tree_;
  // Not owned: the component belongs to its holder in the tree. Null until the first Online.
  game::InternetManager* internet_ = nullptr;
};

}  // namespace menustest

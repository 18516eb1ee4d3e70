/*
 * Gives each boot test its own content folder and services, then steps the scene tree by hand at a
 * fixed rate, so that a test decides how much time passes. The constructor puts the process-wide
 * state (settings, connectivity source, host, language, input) into a known condition, and the
 * destructor puts most of it back. The tree itself is built on first use, so a test first changes
 * files, preferences or settings and then calls Open. After that it advances with Frames, Wait or
 * Until and looks at the result through the path helpers.
 */
#pragma once
// The boot in a scene tree, in this process: the bundled loading scene with
// its layouts, pictures, language files and privacy policy, copied beside the small scenes
// of fixtures/ ("MainMenu" stands for build index 1); an in-memory store, the
// scripted connectivity source and the recording host (no overlays: the
// test says when the start ad is over).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "platform/net/Connectivity.h"
#include "progress/GlobalVariables.h"
#include "localisation/LanguageManager.h"
#include "shell/Input.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"
#include "shell/StartLoading.h"
#include "../common/TempFolder.h"

namespace boottest {

namespace fs = std::filesystem;

class BootTest : public ::testing::Test {
 protected:
  // Each frame is a sixtieth of a second of game time, whatever the real clock says, so 60 frames
  // make one second.
  static constexpr float kStep = 1.0F / 60.0F;

  BootTest() : prefs_(engine::PreferenceStore::InMemory(log)) {
    // The sink is attached before anything else is set up, so what is logged from here on can be
    // found with Logged.
    log.AddSink(sink);
    content_ = testsupport::NewTempFolder("boot-test");
    const fs::path source = SG_SOURCE_DIR;
    fs::copy(source / "tests/boot/fixtures", content_, fs::copy_options::recursive);
    // The parent must exist first: the recursive copy of "XML/Language" makes the last folder of
    // its target, not the ones above it.
    fs::create_directories(content_ / "XML");
    for (const char* folder : {"Layouts", "Animators", "Texture", "XML/Language"})
      fs::copy(source / "content" / folder, content_ / folder, fs::copy_options::recursive);
    // copy_file refuses to overwrite, so fixtures/ must not hold a Loading.xml or a privacy policy
    // of its own.
    fs::copy_file(source / "content/Scenes/Loading.xml", content_ / "Scenes/Loading.xml");
    fs::copy_file(source / "content/privacy_policy.xml", content_ / "privacy_policy.xml");
    loader_ = std::make_unique<engine::ResourceLoader>(content_);
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::GlobalVariables::Attach({log, *prefs_, *loader_});
    // These are statics that outlive a test; without the resets one boot would begin with what the
    // previous one left.
    game::GlobalVariables::isFirstSceneLoaded = false;
    game::Input::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::MoxalineCMS::ResetState();
    game::MoxalineCMS::SetHost(nullptr);
    game::InternetManager::isEU = false;
    game::InternetManager::PlayOfflineFromStart(false);
    auto scripted = std::make_unique<platform::net::ScriptedConnectivity>();
    // The raw pointer is taken before the move, since the source then belongs to the connectivity
    // module. It stays usable until the destructor replaces the source.
    connectivity = scripted.get();
    platform::net::SetConnectivitySource(std::move(scripted));
    engine::Settings settings;
    // One second of start-ad time keeps most tests short; those that need another length override
    // it before Open.
    settings.Set("connectivityCheckAddress", engine::SettingKind::Address, "https://check.example.com/");
    settings.Set("offerPlayOffline", engine::SettingKind::Flag, "true");
    settings.Set("startAdTime", engine::SettingKind::Seconds, "1");
    settings.Set("crossPromotionLink", engine::SettingKind::Address, "https://promo.example.org/next");
    engine::Settings::Install(std::move(settings));
  }
  ~BootTest() override {
    // The tree goes first, while the host, settings and globals its components may use are still
    // in place. Left to member destruction, it would go after all of the lines below.
    tree_.reset();
    game::MoxalineCMS::SetHost(nullptr);
    platform::net::SetConnectivitySource(nullptr);
    engine::Settings::Install({});
    game::InternetManager::PlayOfflineFromStart(false);
    game::Input::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::GlobalVariables::Detach();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(content_, ignored);
  }

  engine::SceneTree& Tree() {
    // Building late lets a test rewrite the build list or store a preference before the list is
    // read; afterwards a new list would go unnoticed.
    if (!tree_) {
      tree_ = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *loader_, registry, prefs_.get(), nullptr});
      tree_->LoadBuildList();
    }
    return *tree_;
  }
  // Opens a scene and runs one frame, so that everything has started.
  void Open(const std::string& scene) {
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(Tree().LoadSceneNow(scene)) << scene;
    Frames(1);
  }
  // Frames with the host's messages delivered after each, as the program does.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Tree().Frame(kStep);
      game::MoxalineCMS::DeliverHostMessages();
    }
  }
  // Adding 0.999 rounds a part frame up: 0.5 s is 30 frames, and 0.51 s (30.6 frames) becomes 31.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.999F)); }
  // Frames until the condition holds, at most seconds; whether it did.
  template <typename Condition>
  bool Until(Condition condition, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more after the last.
    for (int frames = static_cast<int>(seconds / kStep + 0.999F); frames > 0 && !condition(); --frames) Frames(1);
    return condition();
  }
  void Override(const std::string& name, const std::string& value) {
    // Override returns something true when it refuses the value, hence ASSERT_FALSE.
    ASSERT_FALSE(engine::Settings::Current().Override(name, value)) << name;
  }
  // Replaces a file of the content for this test ("privacy_policy.xml").
  void Write(const std::string& file, const std::string& text) { std::ofstream(content_ / file) << text; }
  void Remove(const std::string& file) { fs::remove(content_ / file); }

  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    // A function that returns a reference can't use ASSERT, so a wrong path throws, and the test
    // framework reports that as a failure.
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  // A missing object counts as not shown, unlike in At, which throws.
  bool Shown(const std::string& path) { return Tree().Find(path) && At(path).ActiveInHierarchy(); }
  std::string TextAt(const std::string& path) {
    auto* text = At(path).GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  // The object must carry a slider; there is no check. Press needs a button in the same way.
  float SliderAt(const std::string& path) { return At(path).GetComponent<engine::Slider>()->Value(); }
  void Press(const std::string& path) { At(path).GetComponent<engine::Button>()->Press(); }
  game::StartLoading& Controller() { return *At("Canvas").GetComponent<game::StartLoading>(); }
  game::DesktopHost& Host() { return *game::MoxalineCMS::Desktop(); }
  int CallsOf(const std::string& method) {
    int count = 0;
    for (const game::HostCall& call : Host().Calls()) count += call.method == method;
    return count;
  }
  bool Logged(const std::string& text) const { return sink->Contains(text); }
  engine::PreferenceStore& Prefs() { return *prefs_; }

  // Order matters here: prefs_ is built from log in the constructor's initialiser list, so log has
  // to be declared before it.
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;
  platform::net::ScriptedConnectivity* connectivity = nullptr;

 private:
  std::unique_ptr<engine::PreferenceStore> prefs_;
  fs::path content_;
  std::unique_ptr<engine::ResourceLoader> loader_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace boottest

/*
 * Builds a fresh game environment for each test and takes it down again afterwards. The
 * constructor fills a temporary content folder, then resets the process-wide state of the bridge,
 * the globals, the connectivity source and the settings, since one test would otherwise see what
 * another left. The scene tree comes later, on the first call of Tree(), so a derived fixture can
 * still add files or components. Open, Frames and Wait then drive that tree and hand over host
 * messages between frames, while At, Shown, TextAt and Logged read the outcome. The destructor
 * drops the tree first and clears the shared state after it.
 */
#pragma once
// The bridge layer in a scene tree, in this process: a content folder made
// of the small scenes under fixtures/content and the game's own layouts for
// the host's overlays and the connectivity panels, an in-memory store, the
// scripted connectivity source and a host the test chooses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "platform/net/Connectivity.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"
#include "../common/TempFolder.h"

namespace nativetest {

namespace fs = std::filesystem;

class NativeTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0F / 60.0F;

  // The store takes the log here, which works because log is declared above prefs_ and so is
  // already constructed.
  NativeTest() : prefs_(engine::PreferenceStore::InMemory(log)) {
    log.AddSink(sink);
    content_ = testsupport::NewTempFolder("native-test");
    // The fixture scenes are copied, not used in place, so a test may add or change files without
    // touching the source tree.
    fs::copy(fs::path(SG_SOURCE_DIR) / "tests/native/fixtures/content", content_, fs::copy_options::recursive);
    fs::create_directories(content_ / "Layouts");
    // copy_file without options throws when the target exists, so the fixture content must not
    // bring its own copy of either layout.
    for (const char* layout : {"DesktopHost.xml", "InternetPanels.xml"})
      fs::copy_file(fs::path(SG_SOURCE_DIR) / "content/Layouts" / layout, content_ / "Layouts" / layout);
    loader_ = std::make_unique<engine::ResourceLoader>(content_);
    resources = loader_.get();
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    // Attach is handed the log, the store and the loader that this fixture owns, so both pointers
    // must be set by now and Detach must run before the members die.
    game::GlobalVariables::Attach({log, *prefs_, *loader_});
    game::GlobalVariables::strMyName.clear();
    game::MoxalineCMS::ResetState();
    game::MoxalineCMS::SetHost(nullptr);
    game::MoxalineCMS::rewardTarget = nullptr;
    game::InternetManager::isEU = false;
    game::InternetManager::personalizedAds = false;
    game::InternetManager::PlayOfflineFromStart(false);
    auto scripted = std::make_unique<platform::net::ScriptedConnectivity>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
    // stays usable only while this source is installed; a test that sets another source must not
    // touch it again.
    connectivity = scripted.get();
    platform::net::SetConnectivitySource(std::move(scripted));
    engine::Settings settings;
    settings.Set("connectivityCheckAddress", engine::SettingKind::Address, "https://check.example.com/");
    settings.Set("offerPlayOffline", engine::SettingKind::Flag, "true");
    engine::Settings::Install(std::move(settings));
  }
  ~NativeTest() override {
    // The tree goes while the host, the source, the settings and the globals are still in place,
    // so objects torn down with it do not meet cleared state.
    tree_.reset();
    game::MoxalineCMS::SetHost(nullptr);
    game::MoxalineCMS::rewardTarget = nullptr;
    platform::net::SetConnectivitySource(nullptr);
    engine::Settings::Install({});
    game::GlobalVariables::Detach();
    std::error_code ignored;
    // The error_code overload keeps a failed deletion from throwing out of the destructor, which
    // would end the whole test program.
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
  // Opens a scene and runs one frame, so that everything has started.
  void Open(const std::string& scene) {
    // A failed ASSERT leaves only this helper: the frame is skipped, but the calling test carries
    // on.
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
  // Adding 0.999 before the cut to int rounds a started frame up: 0.02 s is 1.2 frames, becomes
  // 2.199 and runs 2.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.999F)); }

  // The full desktop stand-in, its overlays built into the tree.
  game::DesktopHost& InstallDesktopHost(game::DesktopHostOptions options = {}) {
    auto host = std::make_unique<game::DesktopHost>(std::move(options));
    // The reference is taken before ownership moves to the bridge, and holds until another SetHost
    // replaces the host.
    game::DesktopHost& raw = *host;
    EXPECT_TRUE(raw.AttachTo(Tree()));
    game::MoxalineCMS::SetHost(std::move(host));
    return raw;
  }
  // The recording stand-in (calls only).
  game::DesktopHost& Recorder() { return *game::MoxalineCMS::Desktop(); }

  // Throws for a missing object instead of returning null, so a wrong path ends the test with the
  // path in the message.
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  // False for a missing object as well as for an inactive one, so EXPECT_FALSE(Shown(...)) also
  // passes on a mistyped path.
  bool Shown(const std::string& path) { return Tree().Find(path) && At(path).ActiveInHierarchy(); }
  std::string TextAt(const std::string& path) {
    auto* text = At(path).GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  engine::PreferenceStore& Prefs() { return *prefs_; }
  bool Logged(const std::string& text) const { return sink->Contains(text); }
  const std::filesystem::path& Content() const { return content_; }

  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;
  platform::net::ScriptedConnectivity* connectivity = nullptr;
  const engine::ResourceLoader* resources = nullptr;

 private:
  // Members die in reverse order of declaration, so the tree would go before the loader and the
  // store it was given, and all of them before the log.
  std::unique_ptr<engine::PreferenceStore> prefs_;
  fs::path content_;
  std::unique_ptr<engine::ResourceLoader> loader_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace nativetest

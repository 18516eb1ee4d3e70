/*
 * Gives each test a small application of its own, driven by object paths. The constructor copies
 * the content into a temporary folder, registers the components and clears the static game state,
 * and the destructor takes this down again. A test stores its preferences, calls Open, which
 * builds the scene tree on first use, and then acts through Press, Frames and Wait. Results are
 * read from the components, the log sink, the recorded host calls and the opened addresses.
 * Because the game state is static, two of these fixtures must not be alive at once in one
 * process.
 */
#pragma once
// The application object and the options screen in a scene tree, in this
// process: a content folder made of the small scenes under fixtures/content
// with the game's own panel animator, connectivity panels, language files,
// pictures and click sounds copied beside them; an in-memory store; the
// settings the links read; the recording host (calls only).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "localisation/LocalisationRegistry.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "playback/sound/SoundManager.h"
#include "progress/GlobalVariables.h"
#include "shell/Input.h"
#include "shell/ShellRegistry.h"
#include "../common/TempFolder.h"

namespace shellapptest {

namespace fs = std::filesystem;

// The addresses every link test expects, by setting.
inline constexpr std::pair<const char*, const char*> kLinkSettings[] = {
    {"rateUrlGooglePlay", "market://details?id=test.rate"},
    {"moreGamesUrlGooglePlay", "market://details?id=test.maker"},
    {"storePageBramble", "market://details?id=test.bramble"},
    {"storePageOrchid", "market://details?id=test.orchid"},
    {"storePageHarbor", "market://details?id=test.harbor"},
    {"storePageDriftwood", "market://details?id=test.driftwood"},
    {"promotionParley", "https://promo.test/parley"},
    {"promotionMarquee", "https://promo.test/marquee"},
    {"facebookPage", "https://social.test/facebook"},
    {"vkontaktePage", "https://social.test/vk"},
    {"twitterPage", "https://social.test/twitter"},
    {"instagramPage", "https://social.test/instagram"},
    {"webSite", "https://www.test/"},
    {"youtubeChannel", "https://video.test/maker"},
    {"problemReportAddress", "mailto:support@test.example"},
    {"privacyPolicyPage", "https://www.test/privacy"},
};

class ShellAppTest : public ::testing::Test {
 protected:
  // One frame is a sixtieth of a second, so the time in a test depends on the number of frames and
  // not on the clock.
  static constexpr float kStep = 1.0F / 60.0F;

  // The store takes the log, which is declared further up in the class and therefore exists
  // already.
  ShellAppTest() : prefs_(engine::PreferenceStore::InMemory(log)) {
    // Added before the rest of the setup, so that messages from the setup are kept too.
    log.AddSink(sink);
    const fs::path source(SG_SOURCE_DIR);
    content_ = testsupport::NewTempFolder("shell-app-test");
    fs::copy(source / "tests/shell_app/fixtures/content", content_, fs::copy_options::recursive);
    // The copy fails if the target exists, so a test scene folder that brings a file of the same
    // path makes the constructor throw.
    for (const char* file : {"Animators/MenuPanel.xml", "Layouts/InternetPanels.xml", "Texture/options_ui.xml",
                             "Texture/options_ui.png", "Texture/Ui_languages.xml", "Texture/Ui_languages.png",
                             "Audio/Effects/Click_Interface.wav", "Audio/Effects/Click_Choiceser.wav",
                             "Audio/Effects/Click_Next.wav"}) {
      fs::create_directories((content_ / file).parent_path());
      fs::copy_file(source / "content" / file, content_ / file);
    }
    fs::copy(source / "content/XML/Language", content_ / "XML/Language", fs::copy_options::recursive);
    loader_ = std::make_unique<engine::ResourceLoader>(content_);
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterLocalisationComponents(registry);
    registry.Register<game::SoundManager>("SoundManager");
    // Static values outlive a test, so what an earlier one left is cleared before this fixture's
    // log, store and loader are attached.
    game::GlobalVariables::ResetForTests();
    game::GlobalVariables::Attach({log, *prefs_, *loader_});
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
    game::MoxalineCMS::ResetState();
    // Null selects the desktop host that records calls, in place of any host an earlier test
    // installed. HostCalls depends on this.
    game::MoxalineCMS::SetHost(nullptr);
    game::SoundManager::soundOn = true;
    engine::Settings settings;
    for (const auto& [name, value] : kLinkSettings) settings.Set(name, engine::SettingKind::Address, value);
    settings.Set("productName", engine::SettingKind::Text, "Story game");
    // Replaces the settings as a whole. A derived fixture that needs one more adds it to the
    // current settings afterwards.
    engine::Settings::Install(std::move(settings));
    prefs_->SetInt("isAppStarted", 1);
  }
  ~ShellAppTest() override {
    // The tree goes first, while the host, the settings and the attached globals its components
    // may use are still there. Detach must also come before the end of this destructor, because
    // the store and the loader are destroyed right after it.
    tree_.reset();
    game::MoxalineCMS::SetHost(nullptr);
    engine::Settings::Install({});
    game::GlobalVariables::Detach();
    game::GlobalVariables::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::Input::ResetForTests();
    std::error_code ignored;
    // The form with an error code does not throw, so a folder that cannot be removed does not end
    // the run from within a destructor.
    fs::remove_all(content_, ignored);
  }

  engine::SceneTree& Tree() {
    // Built on first use, so constructors of derived fixtures and the first lines of a test can
    // still change settings and preferences. Later calls to Open share this one tree.
    if (!tree_) {
      tree_ = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *loader_, registry, prefs_.get(), nullptr});
      tree_->LoadBuildList();
    }
    return *tree_;
  }
  // Opens a scene and runs one frame, so that everything has started.
  void Open(const std::string& scene) {
    // A failed assertion here leaves only Open; the calling test goes on.
    ASSERT_TRUE(Tree().LoadSceneNow(scene)) << scene;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Tree().Frame(kStep);
      // Host messages are handed over after each frame, so one queued during a frame arrives
      // before the next.
      game::MoxalineCMS::DeliverHostMessages();
    }
  }
  // Rounds up to whole frames: 0.51 s is 30.6 steps, and 30.6 + 0.999 cut to a whole number gives
  // 31.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.999F)); }

  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    // Throwing names the missing path in the test report and lets callers use the result without a
    // null check.
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  template <typename T>
  T& On(const std::string& path) {
    T* component = At(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component of that type at " + path);
    return *component;
  }
  // A missing object counts as not shown and does not throw. An object under an inactive parent is
  // not shown either.
  bool Shown(const std::string& path) { return Tree().Find(path) && At(path).ActiveInHierarchy(); }
  std::string TextAt(const std::string& path) { return On<engine::Text>(path).text; }
  void Press(const std::string& path) {
    On<engine::Button>(path).Press();
    Frames(1);
  }
  const std::vector<std::string>& Opened() { return Tree().App().OpenedUrls(); }
  // Reads the desktop host only, so a test that installs its own host has to look at that host's
  // record.
  const std::vector<game::HostCall>& HostCalls() { return game::MoxalineCMS::Desktop()->Calls(); }
  // The calls of that host method, described ("startAction(\"Video\")").
  std::vector<std::string> CallsOf(const std::string& method) {
    std::vector<std::string> found;
    for (const game::HostCall& call : HostCalls())
      if (call.method == method) found.push_back(game::DescribeHostCall(call));
    return found;
  }
  // Counts lines and not occurrences: a line that holds the text twice adds one.
  int LoggedCount(const std::string& text) const {
    int count = 0;
    for (const engine::LogLine& line : sink->Lines())
      if (line.text.find(text) != std::string::npos) ++count;
    return count;
  }
  engine::PreferenceStore& Prefs() { return *prefs_; }
  bool Logged(const std::string& text) const { return sink->Contains(text); }

  // The log is declared before the store, the loader and the tree, so it is made before them and
  // destroyed after them.
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;

 private:
  std::unique_ptr<engine::PreferenceStore> prefs_;
  fs::path content_;
  std::unique_ptr<engine::ResourceLoader> loader_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace shellapptest

// The menus drawn by the software renderer, as a player sees them: the main
// menu (in English, Arabic and Russian), a locked chapter's preview with its
// countdown, the options panel (languages with part of the story marked) and
// the end menu. Each picture must differ
// from the one before; with SG_SCREENSHOT_DIR set they are kept there (the
// pictures of docs/screenshots are made so).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/RunBackends.h"
#include "app/RunSetup.h"
#include "app/StoryScenes.h"
#include "playback/driver/StorySceneFiles.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"
#include "chapters/ChapterPreview.h"
#include "chapters/ScrolItemChapter.h"
#include "../common/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalVariables;

const fs::path kContent = fs::path(SG_SOURCE_DIR) / "content";
const platform::Moment kServerTime = *platform::ParseStoredMoment("08/05/2019 14:03:00");

class MenuScreenshots : public ::testing::Test {
 protected:
  MenuScreenshots() : prefs_(engine::PreferenceStore::InMemory(log_)), resources_(kContent) {
    app::RegisterRunComponents(registry_);
    GlobalVariables::ResetForTests();
    GlobalVariables::Attach({log_, *prefs_, resources_});
    game::LanguageManager::ResetForTests();
    tree_ = std::make_unique<engine::SceneTree>(
        engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
    tree_->LoadBuildList();
    backend_ = app::MakeHeadlessBackend(log_);
    const char* keep = std::getenv("SG_SCREENSHOT_DIR");
    folder_ = keep && *keep ? fs::path(keep) : testsupport::NewTempFolder("menu-shots");
    fs::create_directories(folder_);
    // A player who finished chapter 2, chose a language and a name.
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"Finished_2", "End"},
                                     {"Chapter_3", "08/06/2019 16:03:00"}, {"myname", "Mia"}})
      prefs_->SetString(key, value);
    prefs_->SetInt("isAppStarted", 1);
    prefs_->SetInt("ChapterStatus_1", 0);
  }
  ~MenuScreenshots() override {
    tree_.reset();
    GlobalVariables::Detach();
    GlobalVariables::ResetForTests();
    game::LanguageManager::ResetForTests();
    if (!std::getenv("SG_SCREENSHOT_DIR")) fs::remove_all(folder_);
  }

  void Online() {
    engine::SceneObject& holder = tree_->CreateObject("Internet");
    tree_->DontDestroyOnLoad(holder);
    auto manager = std::make_unique<game::InternetManager>();
    manager->SetEnabled(false);
    auto& internet = static_cast<game::InternetManager&>(holder.Attach(std::move(manager)));
    internet.hasInternet = true;
    internet.serverTime = kServerTime;
  }
  void Open(const char* scene, const char* language) {
    prefs_->SetString("choosenLanguage", language);
    GlobalVariables::isFirstSceneLoaded = true;
    if (std::string(scene) == "EndMenu") {
      GlobalVariables::SetStoryBook();
      GlobalVariables::storyBook->currentChapter = 2;
    }
    ASSERT_TRUE(tree_->LoadSceneNow(scene));
    Frames(60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree_->Frame(1.0F / 60.0F);
  }
  void Press(const char* path) {
    tree_->Find(path)->GetComponent<engine::Button>()->Press();
    Frames(40);
  }
  // Writes the picture and checks that it differs from the one before.
  void Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    ASSERT_TRUE(backend_->Screenshot(*tree_, file)) << name;
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->w, 540);
    if (!last_.empty()) {
      EXPECT_NE(Bytes(file), last_) << name << " looks like the picture before it";
    }
    last_ = Bytes(file);
    SDL_FreeSurface(picture);
  }
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  engine::Log log_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneTree> tree_;
  std::unique_ptr<app::Backend> backend_;
  fs::path folder_;
  std::string last_;
};

TEST_F(MenuScreenshots, TheMenusAsAPlayerSeesThem) {
  Online();
  Open("MainMenu", "_usa");
  Shot("main-menu");
  // Chapter 3 waits: its preview with the countdown.
  auto* third = tree_->Find("Canvas/Chapters/LayoutHolder/Scroll/ChapterScroll/Scroll")->Children()[3];
  third->GetComponent<game::ScrolItemChapter>()->OnClick();
  Frames(2);
  EXPECT_TRUE(game::ChapterPreview::Instance()->CountingDown());
  Shot("chapter-preview");
  Press("Canvas/ChapterPreview/Panel/Close");
  Press("Canvas/MainMenu/ButtonOptions");
  // A language whose story stops early says which chapters it has; a whole one says nothing.
  const std::string holder = "Canvas/Options/Panel/LanguageHolder/";
  const engine::SceneObject* partial = tree_->Find(holder + "_de/PartialStory/Text");
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->GetComponent<engine::Text>()->text, "1-3");
  for (const char* whole : {"_usa", "_ar"}) EXPECT_EQ(tree_->Find(holder + whole + "/PartialStory"), nullptr) << whole;
  Shot("options");
  Open("MainMenu", "_ar");
  Shot("main-menu-ar");
  Open("MainMenu", "_ru");
  Shot("main-menu-ru");
  Open("EndMenu", "_usa");
  Shot("end-menu");
}

}  // namespace

namespace {

// In a right-to-left language the answer buttons read from the right: the
// thumbnail on the right edge, the text aligned right.
TEST_F(MenuScreenshots, ArabicAnswerButtonsAreMirrored) {
  for (const char* language : {"_usa", "_ar"}) {
    SCOPED_TRACE(language);
    prefs_->SetString("choosenLanguage", language);
    game::LanguageManager::chosenLanguage = language;
    game::InstallStorySceneFiles(*tree_);
    ASSERT_TRUE(app::PrepareStoryScene("scene_1"));
    ASSERT_TRUE(tree_->LoadSceneNow("scene_1"));
    Frames(2);
    const std::string button = "Canvas/Panel/Talk/BlackCoverChoiceser/Choiceser/BtnAnswer0";
    const bool rightToLeft = std::string(language) == "_ar";
    const auto* text = tree_->Find(button + "/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->alignment, rightToLeft ? engine::render::TextAlign::MiddleRight : engine::render::TextAlign::MiddleLeft);
    // The thumbnail wakes, and mirrors, when the driver first shows it.
    tree_->Find(button + "/Thumb")->SetActive(true);
    const engine::RectTransform& thumb = tree_->Find(button + "/Thumb")->Rect();
    EXPECT_FLOAT_EQ(thumb.anchorMin.x, rightToLeft ? 1.0F : 0.0F);
    EXPECT_FLOAT_EQ(thumb.anchoredPosition.x, rightToLeft ? -12.0F : 12.0F);
  }
}

}  // namespace

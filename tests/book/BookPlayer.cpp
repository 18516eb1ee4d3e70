#include "BookPlayer.h"

#include <chrono>

#include "chapters/ChapterRegistry.h"
#include "chapters/ScrolItemChapter.h"
#include "devtools/DevtoolsRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "localisation/LanguageManager.h"
#include "native/MoxalineCMS.h"
#include "playback/PlaybackRegistry.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "shell/Input.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"
#include "story/StoryBook.h"

namespace booktest {

namespace {

constexpr const char* kAnswer = "Canvas/Panel/Talk/BlackCoverChoiceser/Choiceser/BtnAnswer";
constexpr const char* kEndMenuEntry = "Canvas/MainMenu/ButtonEmpty";
constexpr const char* kRow = "Canvas/Chapters/LayoutHolder/Scroll/ChapterScroll/Scroll/Entry_";
// Logged by the reading cursor as each chapter's last scene ends: how the driver finds the chapter's end.
constexpr std::string_view kChapterEnd = "currentScene >= listStoryScene.Count";
constexpr int kPatience = 1800;  // frames with nothing to tap: 30 s
constexpr long kMostFrames = 1000000;

// The chapter number (1-based) of a story scene of the book, 0 for none.
int ChapterOf(const std::string& scene) {
  const game::StoryBook* book = game::GlobalVariables::storyBook.get();
  if (!book) return 0;
  for (std::size_t c = 0; c < book->listChapter.size(); ++c)
    for (const game::StoryScene& s : book->listChapter[c].listStoryScene)
      if (s.nameScene == scene) return static_cast<int>(c) + 1;
  return 0;
}

}  // namespace

BookPlayer::BookPlayer(const std::filesystem::path& content, const std::string& language)
    : resources_(content), prefs_(engine::PreferenceStore::InMemory(log_)) {
  sink_ = std::make_shared<engine::MemoryLogSink>(engine::LogLevel::Warning);
  log_.AddSink(sink_);
  engine::RegisterEngineComponents(registry_);
  game::RegisterShellComponents(registry_);
  game::RegisterChapterComponents(registry_);
  game::RegisterPlaybackComponents(registry_);
  game::RegisterDevtoolsComponents(registry_);
  game::GlobalVariables::ResetForTests();
  game::GlobalVariables::Attach({log_, *prefs_, resources_});
  game::LanguageManager::ResetForTests();
  game::Input::ResetForTests();
  game::MoxalineCMS::SetHost(nullptr);
  prefs_->SetString("choosenLanguage", language);
  tree_ = std::make_unique<engine::SceneTree>(
      engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
  tree_->LoadBuildList();
  game::InstallStorySceneFiles(*tree_);
  // A connectivity manager kept across scenes, online, whose clock the player moves; its check stays off.
  engine::SceneObject& holder = tree_->CreateObject("Internet");
  tree_->DontDestroyOnLoad(holder);
  auto internet = std::make_unique<game::InternetManager>();
  internet->SetEnabled(false);
  internet_ = static_cast<game::InternetManager*>(&holder.Attach(std::move(internet)));
  internet_->hasInternet = true;
  internet_->serverTime = kFirstDay;
  internet_->serverTimeIsLocal = false;
}

BookPlayer::~BookPlayer() {
  tree_.reset();
  game::GlobalVariables::Detach();
  game::GlobalVariables::ResetForTests();
  game::LanguageManager::ResetForTests();
  game::Input::ResetForTests();
}

bool BookPlayer::Shown(const std::string& path) {
  engine::SceneObject* object = tree_->Find(path);
  return object && object->ActiveInHierarchy();
}

bool BookPlayer::Tap(const std::string& path) {
  engine::SceneObject* object = tree_->Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  if (!button) return false;
  button->Press();
  return true;
}

// Between chapters: the end menu's entry once its delay has unlocked the chapter; the third chapter from
// the main menu's row; the main menu's play button otherwise.
bool BookPlayer::LeadOn() {
  const std::string scene = tree_->ActiveScene().name;
  game::StoryBook* book = game::GlobalVariables::storyBook.get();
  if (!book) return false;
  const int next = book->currentChapter;  // the position of the chapter to play
  if (scene == "EndMenu") {
    if (next >= static_cast<int>(book->listChapter.size())) return false;
    const game::StoryChapter& chapter = book->listChapter[static_cast<std::size_t>(next)];
    if (chapter.state == game::ChapterStatus::Unlock) return Tap(kEndMenuEntry);
    // The end menu leaves a released third chapter locked: home, where its entry unlocks it.
    if (next == 2 && chapter.state == game::ChapterStatus::Lock) return Tap("Canvas/ButtonHome");
    return false;
  }
  if (scene == "MainMenu") {
    const std::string entry = kRow + std::to_string(next + 1);
    engine::SceneObject* object = tree_->Find(entry);
    auto* item = object ? object->GetComponent<game::ScrolItemChapter>() : nullptr;
    if (!item || !item->Chapter()) return Tap("Canvas/MainMenu/ButtonPlay");
    item->OnClick();  // a locked chapter whose moment has passed unlocks; an open one plays
    return true;
  }
  return false;
}

bool BookPlayer::TapWhatShows(const DecisionPath& path, PlayedBook& played) {
  (void)played;
  if (Tap("ButtonEOL") || Tap("ButtonNext")) return true;
  const std::string scene = tree_->ActiveScene().name;
  if (scene.rfind("scene_", 0) == 0) {
    const auto chosen = path.find(scene);
    const std::string button = kAnswer + std::to_string(chosen == path.end() ? 0 : chosen->second);
    engine::SceneObject* object = tree_->Find(button);
    if (!object || !object->ActiveInHierarchy()) return false;
    auto* animator = object->GetComponent<engine::Animator>();
    if (!animator || animator->CurrentStateName() != "Open") return false;
    return Tap(button);
  }
  return LeadOn();
}

PlayedBook BookPlayer::Play(const DecisionPath& path) {
  PlayedBook played;
  game::GlobalVariables::isFirstSceneLoaded = true;
  if (!tree_->LoadSceneNow("MainMenu")) {
    played.stuck = "the main menu does not open";
    return played;
  }
  std::string shown;
  for (int waited = 0; waited < kPatience && played.frames < kMostFrames;) {
    const std::string scene = tree_->ActiveScene().name;
    if (scene != shown) {
      shown = scene;
      if (scene.rfind("scene_", 0) == 0) {
        played.scenes.push_back(scene);
        const int chapter = ChapterOf(scene);
        played.chapters.push_back(chapter);
        // A chapter takes three days to come out after the one before: the clock has moved on by the time
        // this one's end menu opens.
        if (chapter > releasedUpTo_) {
          releasedUpTo_ = chapter;
          internet_->serverTime = kFirstDay + std::chrono::days(3 * (chapter - 1)) + std::chrono::hours(1);
        }
      }
      if (scene == "EndMenu" && game::GlobalVariables::storyBook &&
          game::GlobalVariables::storyBook->currentChapter == game::GlobalVariables::storyBook->numberOfStoryChapter) {
        played.reachedTheEnd = true;
        break;
      }
    }
    if (TapWhatShows(path, played)) {
      waited = 0;
    } else {
      const int idle = tree_->IdleFrames(kStep, kPatience - waited - 1);
      tree_->SkipIdleFrames(kStep, idle);
      played.skipped += idle;
      waited += idle + 1;
    }
    tree_->Frame(kStep);
    ++played.frames;
  }
  if (!played.reachedTheEnd)
    played.stuck = "nothing to tap in " + tree_->ActiveScene().name + " after " + std::to_string(played.frames) +
                   " frames";
  for (const engine::LogLine& line : sink_->Lines())
    if (line.level == engine::LogLevel::Error && line.text.find(kChapterEnd) == std::string::npos)
      played.errors.push_back(line.text);
  return played;
}

}  // namespace booktest

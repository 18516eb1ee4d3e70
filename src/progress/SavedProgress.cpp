// Building the book and restoring the saved progress into it; the cursor and
// chapter keys of the preference store.
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace game {

namespace {

constexpr std::string_view kDefaultLanguage = "_usa";
// Chapters from this position on are unlocked by the migration for grown books.
constexpr std::int32_t kFirstMigratedChapter = 8;
// No scene file holds a million items, nor an item a million lines or
// answers: a saved position inside a scene beyond that is damage. It is
// checked when the progress is loaded, before the scene is read, and keeps
// the cursor's steps (and the driver's own currentLine + 1) far from the
// end of the int32 range.
constexpr std::int32_t kMostScenePositions = 1'000'000;

// Whether the saved position can be one of this book's.
bool CursorFits(const StoryBook& book) {
  const auto chapters = static_cast<std::int32_t>(book.listChapter.size());
  // A chapter position equal to the count is the end of the story; a scene
  // position equal to its chapter's count is past the chapter's last scene.
  if (book.currentChapter < 0 || book.currentChapter > chapters) return false;
  std::int32_t scenes = 0;
  if (book.currentChapter < chapters) {
    const StoryChapter& chapter = book.listChapter[static_cast<std::size_t>(book.currentChapter)];
    scenes = static_cast<std::int32_t>(chapter.listStoryScene.size());
  }
  const auto inScene = [](std::int32_t position) { return position >= 0 && position < kMostScenePositions; };
  return book.currentScene >= 0 && book.currentScene <= scenes && inScene(book.currentStoryItem) &&
         inScene(book.currentLine) && (book.currentAnswerIndex == -1 || inScene(book.currentAnswerIndex));
}

void WriteCursor(engine::PreferenceStore& prefs, const StoryBook& book) {
  prefs.SetInt("currentChapter", book.currentChapter);
  prefs.SetInt("currentScene", book.currentScene);
  prefs.SetInt("currentStoryItem", book.currentStoryItem);
  prefs.SetInt("currentAnswer", book.currentAnswerIndex);
  prefs.SetInt("currentLine", book.currentLine);
}

}  // namespace

void GlobalVariables::SetStoryBook() {
  engine::PreferenceStore& prefs = Prefs();

  // The languages "_hol" and "_el" are no longer offered; their players fall
  // back to the default, as does a stored code that names no language.
  const auto language = StoredText("choosenLanguage");
  if (!prefs.HasKey("choosenLanguage")) {
    SetMyLanguge(kDefaultLanguage);
  } else if (language && IsKnownLanguage(*language)) {
    strMyLanguage = *language;
    if (strMyLanguage == "_hol" || strMyLanguage == "_el") SetMyLanguge(kDefaultLanguage);
  } else {
    Log().Error("SetStoryBook: the stored language \"" + language.value_or("") + "\" is not one of the languages; \"" +
                std::string(kDefaultLanguage) + "\" is used");
    SetMyLanguge(kDefaultLanguage);
  }

  storyBook = std::make_unique<StoryBook>();
  Parser::ReadXMLBook();
  StoryBook& book = *storyBook;

  // A book that grew unlocks the chapters after ones finished earlier; this
  // runs once per number of chapters.
  const std::int32_t last = book.numberOfStoryChapter - 1;
  const std::string migrated = "chapter_" + std::to_string(last) + "_old";
  if (!prefs.HasKey(migrated)) {
    prefs.SetInt(migrated, 1);
    prefs.Save();
    for (std::int32_t i = last; i >= kFirstMigratedChapter; --i)
      if (prefs.HasKey("Finished_" + std::to_string(i))) book.SetChapterStatus(i, ChapterStatus::Unlock);
  }

  if (prefs.HasKey("currentScene")) {
    if (prefs.HasKey("startPart2")) {
      book.currentChapter = StoredInt("currentChapter", 0);
    } else {
      // Progress saved under an older layout of the book.
      prefs.SetInt("startPart2", 1);
      prefs.Save();
      book.SetChapterStatus(1, ChapterStatus::Unlock);
      book.currentChapter = 0;
    }
    book.currentScene = StoredInt("currentScene", 0);
    book.currentStoryItem = StoredInt("currentStoryItem", 0);
    book.currentAnswerIndex = StoredInt("currentAnswer", 0);
    book.currentLine = StoredInt("currentLine", 0);
    if (!CursorFits(book)) {
      // As for a chapter position beyond the book when progress is saved:
      // the story starts over; chapter states are kept.
      Log().Error("SetStoryBook: the saved position (chapter " + std::to_string(book.currentChapter) + ", scene " +
                  std::to_string(book.currentScene) + ", item " + std::to_string(book.currentStoryItem) +
                  ", answer " + std::to_string(book.currentAnswerIndex) + ", line " +
                  std::to_string(book.currentLine) + ") is not one of the book's; the story starts over");
      ResetStory();
    }
  } else {
    prefs.SetInt("startPart2", 1);
    ResetStory();
  }

  if (auto name = StoredText("myname")) {
    strMyName = std::move(*name);
    UpdateDeveloperSwitch();
  } else {
    SetMyName("Player");
  }
  if (auto clothes = StoredText("myclothes")) strMyChlothes = std::move(*clothes);
  else SetMyClothes("Default");
  if (auto hair = StoredText("myhair")) strMyHairstyle = std::move(*hair);
  else SetMyHairstyle("Straight");

  strAnimActor = "none";
}

void GlobalVariables::SaveCurrentProgress() {
  if (!storyBook) {
    Log().Error("SaveCurrentProgress: there is no book");
    return;
  }
  StoryBook& book = *storyBook;
  book.GetCurrentNumOfChapter();  // resets a position beyond the book first
  WriteCursor(Prefs(), book);
  Prefs().Save();
  if (Log().Listens(engine::LogLevel::Info))
    Log().Info("- " + std::to_string(book.currentChapter) + "- " + std::to_string(book.currentScene) + " - " +
               std::to_string(book.currentStoryItem) + " - " + std::to_string(book.currentLine));
}

void GlobalVariables::ResetStory() {
  StoryBook reset;
  if (storyBook) {
    storyBook->currentChapter = reset.currentChapter;
    storyBook->currentScene = reset.currentScene;
    storyBook->currentStoryItem = reset.currentStoryItem;
    storyBook->currentLine = reset.currentLine;
    storyBook->currentAnswerIndex = reset.currentAnswerIndex;
  }
  WriteCursor(Prefs(), reset);
  Prefs().Save();
}

void GlobalVariables::SetChapterStory(std::int32_t index) {
  if (!storyBook) {
    Log().Error("SetChapterStory: there is no book");
    return;
  }
  if (index == storyBook->GetCurrentNumOfChapter()) return;  // continue where the player left off
  ResetStory();
  storyBook->currentChapter = index;
  SaveCurrentProgress();
}

void GlobalVariables::SetChapterStatus(std::int32_t index, ChapterStatus status) {
  Prefs().SetInt("ChapterStatus_" + std::to_string(index), static_cast<std::int32_t>(status));
  Prefs().Save();
}

std::int32_t GlobalVariables::GetChapterStatus(std::int32_t index) {
  return StoredInt("ChapterStatus_" + std::to_string(index), -1);
}

void GlobalVariables::SetFinished(std::string_view chapter) {
  Prefs().SetString("Finished_" + std::string(chapter), "End");
  Prefs().Save();
}

}  // namespace game

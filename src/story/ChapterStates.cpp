// Chapter state changes: made in the book and saved at once, so that the
// in-memory and the stored state stay equal.
#include <string>

#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void StoryBook::SetChapterStatus(std::int32_t index, ChapterStatus status) {
  if (index < 0) {
    GlobalVariables::Log().Error("SetChapterStatus: no chapter at position " + std::to_string(index));
    return;
  }
  StoryChapter* chapter = ChapterAt(index);
  if (!chapter) return;
  chapter->state = status;
  GlobalVariables::SetChapterStatus(index, status);
}

void StoryBook::SetChaoterUnlockAtIndex(std::int32_t index) { SetChapterStatus(index, ChapterStatus::Unlock); }

void StoryBook::SetChaoterUnlock(const StoryChapter& chapter) {
  // The first chapter is always open and a chapter of another book has no
  // position here; both are left alone.
  for (std::size_t i = 1; i < listChapter.size(); ++i) {
    if (&listChapter[i] == &chapter) {
      SetChapterStatus(static_cast<std::int32_t>(i), ChapterStatus::Unlock);
      return;
    }
  }
}

void StoryBook::SetChapterFreeToUnlock(std::int32_t index) {
  StoryChapter* chapter = ChapterAt(index);
  if (!chapter || chapter->state != ChapterStatus::Lock) return;
  chapter->state = ChapterStatus::FreeToUnlock;
  GlobalVariables::SetChapterStatus(index, ChapterStatus::FreeToUnlock);
}

}  // namespace game

#pragma once
// The whole story: chapters, the actor table and the reading cursor.
//
// The cursor operations walk the one book held by GlobalVariables::storyBook.
// Positions past an end are not errors: they yield null with a logged text.
// Records returned by pointer belong to the book and stay valid until its
// scene items are dropped or the book is replaced.

#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/StoryScene.h"

namespace game {

// The position after p. The last int32 stays where it is: it lies past the
// end of every list already, and one more step must not overflow.
constexpr std::int32_t NextPosition(std::int32_t p) {
  return p < std::numeric_limits<std::int32_t>::max() ? p + 1 : p;
}

class StoryBook {
 public:
  // Reading the position.
  StoryChapter* GetCurrentChapter();
  // In the chapters whose opening depends on earlier choices, replaces scene
  // position 0 by the branch's start scene.
  void CheckStartScene();
  StoryScene* GetCurrentScene();
  StoryItem* GetCurrentStoryItem();
  // TheEnd without a current item; Response for a choice already answered.
  StoryItemType GetCurrentType();
  // The line to show now, or null when this item has nothing more here.
  const Line* GetCurrentLine();
  // Answers and question of the current choice; empty / null (logged) when
  // the current item is not a choice.
  std::span<const Answer> GetListAnswer();
  const Line* GetCurrentQuestion();
  ActorData* GetActorData(std::string_view name);
  // Resets the whole cursor first when currentChapter lies beyond the book.
  std::int32_t GetCurrentNumOfChapter();
  std::int32_t GetCurrentNumOfScene() const { return currentScene; }
  std::int32_t GetCurrentNumOfStoryItem() const { return currentStoryItem; }
  std::int32_t GetCurrentNumOfLine() const { return currentLine; }
  std::int32_t GetCurrentAnswerIndex() const { return currentAnswerIndex; }

  // Moving the position.
  const Line* GetNextLine();
  StoryItem* GetNextStoryItem();
  StoryScene* GetNextScene();
  StoryChapter* GetNextChapter();
  // Records the chosen answer of the current choice and returns a copy of its
  // actions for the caller to run (running them may change the book).
  // Nothing changes (logged, empty result) when the current item is not a
  // choice or has no such answer.
  std::vector<ActionStory> SetAnswer(std::int32_t index);
  void SetCurrentChapter(std::int32_t n) { currentChapter = n; }
  void SetCurrentScene(std::int32_t n) { currentScene = n; }
  void SetCurrentStoryItem(std::int32_t n) { currentStoryItem = n; }
  void SetCurrentLine(std::int32_t n) { currentLine = n; }
  void SetCurrentAnswerIndex(std::int32_t n) { currentAnswerIndex = n; }
  void ReadCurrentScene();
  // Drops every scene's items so that scene files are read again (language
  // change). The cursor is kept.
  void ClearAllStoryItems();

  // Chapter states: changed here and saved through GlobalVariables.
  void SetChapterStatus(std::int32_t index, ChapterStatus status);
  void SetChaoterUnlockAtIndex(std::int32_t index);
  void SetChaoterUnlock(const StoryChapter& chapter);
  void SetChapterFreeToUnlock(std::int32_t index);

  std::vector<StoryChapter> listChapter;
  std::map<std::string, ActorData, std::less<>> dicActorsData;
  std::int32_t currentChapter = 0;
  std::int32_t currentScene = 0;
  std::int32_t currentStoryItem = 0;
  std::int32_t currentLine = 0;
  std::int32_t currentAnswerIndex = -1;
  std::int32_t numberOfStoryChapter = 0;

 private:
  // Chapter at index, or null for an index outside listChapter.
  StoryChapter* ChapterAt(std::int32_t index);
  // The current item as a choice; otherwise logs what `operation` needed.
  Choices* CurrentChoice(std::string_view operation);
};

}  // namespace game

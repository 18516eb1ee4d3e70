// The reading cursor: where the player is in the book and how that moves.
#include <algorithm>
#include <array>
#include <string>

#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace game {

namespace {

// Chapter positions whose first scene depends on choices made earlier.
constexpr std::array<std::int32_t, 7> kBranchingStartChapters = {3, 5, 6, 11, 12, 13, 20};

// The setters store any number and the steps run past the end, so positions are tested here before
// indexing. With 3 elements, 0 to 2 pass while -1 and 3 do not.
template <typename List>
bool InRange(std::int32_t index, const List& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The cursor runs for every line shown: its information lines are built only
// when a sink would take them.
void Inform(std::string_view text) {
  engine::Log& log = GlobalVariables::Log();
  if (log.Listens(engine::LogLevel::Info)) log.Info(std::string(text));
}

}  // namespace

StoryChapter* StoryBook::ChapterAt(std::int32_t index) {
  return InRange(index, listChapter) ? &listChapter[static_cast<std::size_t>(index)] : nullptr;
}

StoryChapter* StoryBook::GetCurrentChapter() {
  StoryChapter* chapter = ChapterAt(currentChapter);
  if (!chapter) GlobalVariables::Log().Error("currentChapter < listChapter.Count");
  return chapter;
}

void StoryBook::CheckStartScene() {
  // Once a branch has given a non-zero scene, later calls stop here, so the start scene is not
  // chosen again in mid-chapter.
  if (currentScene != 0) return;
  if (std::find(kBranchingStartChapters.begin(), kBranchingStartChapters.end(), currentChapter) !=
      kBranchingStartChapters.end())
    currentScene = GlobalVariables::GetStartScene();
}

StoryScene* StoryBook::GetCurrentScene() {
  StoryChapter* chapter = GetCurrentChapter();
  if (!chapter) return nullptr;
  // Has to come before the range test: it may replace currentScene, and the new position is the
  // one that must lie in the list.
  CheckStartScene();
  if (!InRange(currentScene, chapter->listStoryScene)) {
    GlobalVariables::Log().Error("currentScene >= listStoryScene.Count");
    return nullptr;
  }
  return &chapter->listStoryScene[static_cast<std::size_t>(currentScene)];
}

StoryItem* StoryBook::GetCurrentStoryItem() {
  StoryScene* scene = GetCurrentScene();
  if (!scene) return nullptr;
  // Stepping past the last item is how a scene runs out, so this is logged as information, unlike
  // a bad chapter or scene position. A scene whose file has not been read has an empty list and
  // also gives null.
  if (!InRange(currentStoryItem, scene->listStoryItems)) {
    Inform("currentStoryItem >= tempScene.listStoryItems.Count");
    return nullptr;
  }
  return scene->listStoryItems[static_cast<std::size_t>(currentStoryItem)].get();
}

StoryItemType StoryBook::GetCurrentType() {
  StoryItem* item = GetCurrentStoryItem();
  if (!item) return StoryItemType::TheEnd;
  // An answered choice remains the current item while its reply is shown; only the reported type
  // changes, and currentStoryItem does not move.
  if (Choices* choice = item->As<Choices>(); choice && choice->GetAnswerSelected())
    return StoryItemType::Response;
  return item->type;
}

// What currentLine counts depends on the item: the reply's lines for an answered choice, the
// question alone for an open one, and otherwise the item's own lines. For a reply of two lines,
// positions 0 and 1 give a line and 2 gives null. This is not a pure read: on an item that is not
// a choice it also sets currentAnswerIndex back to -1.
const Line* StoryBook::GetCurrentLine() {
  if (engine::Log& log = GlobalVariables::Log(); log.Listens(engine::LogLevel::Info)) {
    log.Info("currentStoryItem: " + std::to_string(currentStoryItem));
    log.Info("currentLine: " + std::to_string(currentLine));
  }
  StoryItem* item = GetCurrentStoryItem();
  if (!item) return nullptr;
  if (Choices* choice = item->As<Choices>()) {
    if (choice->GetAnswerSelected()) {
      const Response* reply = choice->GetResponse();
      if (!reply || !InRange(currentLine, reply->listLines)) return nullptr;
      return &reply->listLines[static_cast<std::size_t>(currentLine)];
    }
    return currentLine == 0 ? choice->GetQuestion() : nullptr;
  }
  (GlobalVariables::storyBook ? *GlobalVariables::storyBook : *this).currentAnswerIndex = -1;
  const StoryLine* lines = item->As<StoryLine>();
  if (!lines || !InRange(currentLine, lines->listLines)) return nullptr;
  return &lines->listLines[static_cast<std::size_t>(currentLine)];
}

Choices* StoryBook::CurrentChoice(std::string_view operation) {
  StoryItem* item = GetCurrentStoryItem();
  Choices* choice = item ? item->As<Choices>() : nullptr;
  if (!choice) {
    // Looked up again only to name the scene in the message.
    const StoryScene* scene = GetCurrentScene();
    GlobalVariables::Log().Error(std::string(operation) + ": item " + std::to_string(currentStoryItem) + " of " +
                                 (scene ? scene->nameScene : std::string("no scene")) +
                                 (item ? " is not a choice" : " does not exist"));
  }
  return choice;
}

std::span<const Answer> StoryBook::GetListAnswer() {
  Choices* choice = CurrentChoice("GetListAnswer");
  if (!choice) return {};
  return choice->listAnswers;
}

const Line* StoryBook::GetCurrentQuestion() {
  Choices* choice = CurrentChoice("GetCurrentQuestion");
  return choice ? choice->GetQuestion() : nullptr;
}

ActorData* StoryBook::GetActorData(std::string_view name) {
  const auto it = dicActorsData.find(name);
  return it == dicActorsData.end() ? nullptr : &it->second;
}

std::int32_t StoryBook::GetCurrentNumOfChapter() {
  // A position equal to the count is the end of the story and stays; one
  // beyond it (or below 0) can only come from a damaged save.
  if (currentChapter < 0 || static_cast<std::size_t>(currentChapter) > listChapter.size())
    GlobalVariables::ResetStory();
  // With 20 chapters, 20 is returned as it stands, while 21 or -1 has gone through ResetStory
  // first.
  return currentChapter;
}

const Line* StoryBook::GetNextLine() {
  // The step is kept even when no line is found, so currentLine stays past the end until a move to
  // another item, scene or chapter, or a new answer, sets it to 0.
  currentLine = NextPosition(currentLine);
  return GetCurrentLine();
}

StoryItem* StoryBook::GetNextStoryItem() {
  // Cleared before the lookup, since a line position left from the old item would skip the start
  // of the new one.
  currentLine = 0;
  currentAnswerIndex = -1;
  currentStoryItem = NextPosition(currentStoryItem);
  return GetCurrentStoryItem();
}

StoryScene* StoryBook::GetNextScene() {
  currentStoryItem = 0;
  currentLine = 0;
  currentAnswerIndex = -1;
  // The following scene is asked of GlobalVariables and not counted up from the current one. A
  // result of 0 in a branching chapter is then replaced by CheckStartScene during the lookup.
  currentScene = GlobalVariables::GetNextScene();
  return GetCurrentScene();
}

StoryChapter* StoryBook::GetNextChapter() {
  // Scene 0 means the chapter's opening; in a branching chapter the next GetCurrentScene turns it
  // into the branch's start scene.
  currentScene = 0;
  currentStoryItem = 0;
  currentLine = 0;
  currentAnswerIndex = -1;
  // From the last chapter this reaches the chapter count, which GetCurrentNumOfChapter accepts as
  // the end of the story.
  currentChapter = NextPosition(currentChapter);
  return GetCurrentChapter();
}

std::vector<ActionStory> StoryBook::SetAnswer(std::int32_t index) {
  Choices* choice = CurrentChoice("SetAnswer");
  if (!choice) return {};
  if (!InRange(index, choice->listAnswers)) {
    GlobalVariables::Log().Error("SetAnswer: no answer " + std::to_string(index) + " among " +
                                 std::to_string(choice->listAnswers.size()) + " answers");
    return {};
  }
  // From here on currentLine counts the reply's lines, so it restarts at 0. The cursor and the
  // choice are changed only after the index has passed the range test.
  currentLine = 0;
  currentAnswerIndex = index;
  choice->SetAnswer(index);
  return choice->listAnswers[static_cast<std::size_t>(index)].actions;
}

void StoryBook::ReadCurrentScene() {
  StoryScene* scene = GetCurrentScene();
  if (!scene) {
    GlobalVariables::Log().Error("THE END OF STORY!!!!");
    return;
  }
  // A scene that still holds items is refused with an error, so a second call does not double the
  // list; ClearAllStoryItems has to come before a reread.
  Parser::ReadXMLScene(*scene);
}

void StoryBook::ClearAllStoryItems() {
  // The chapters and scenes themselves stay. The kept cursor finds no item until the current scene
  // has been read again, for example by ReadCurrentScene.
  for (StoryChapter& chapter : listChapter)
    for (StoryScene& scene : chapter.listStoryScene) scene.listStoryItems.clear();
}

}  // namespace game

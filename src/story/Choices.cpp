/*
 * Remembers which answer of a choice was picked and follows it to its reply. The selection is a
 * pointer into listAnswers, set by index and turned back into one by comparing addresses.
 * GetResponse does not consult the book's current answer, so SetAnswer or GetAnswerSelected has to
 * run first.
 */
#include <string>

#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "story/StoryItem.h"

namespace game {

void Choices::SetAnswer(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= listAnswers.size()) {
    GlobalVariables::Log().Error("Choices.SetAnswer: no answer " + std::to_string(index) + " among " +
                                 std::to_string(listAnswers.size()) + " answers");
    return;
  }
  // The pointer stays good only while listAnswers is not reallocated. A refused index leaves the
  // earlier selection in place.
  selectedAnswer = &listAnswers[static_cast<std::size_t>(index)];
}

const Answer* Choices::GetAnswerSelected() {
  // Falls back on the book's answer index only while nothing is selected.
  if (!selectedAnswer && GlobalVariables::storyBook && GlobalVariables::storyBook->currentAnswerIndex >= 0)
    SetAnswer(GlobalVariables::storyBook->currentAnswerIndex);
  return selectedAnswer;
}

std::int32_t Choices::GetAnswerIndex() const {
  for (std::size_t i = 0; i < listAnswers.size(); ++i)
    if (&listAnswers[i] == selectedAnswer) return static_cast<std::int32_t>(i);
  return -1;
}

Response* Choices::GetResponse() {
  const Answer* answer = selectedAnswer;
  if (!answer) {
    GlobalVariables::Log().Error("Choices.GetResponse: no answer is chosen");
    return nullptr;
  }
  // The negative test must precede the cast to an unsigned type.
  if (answer->idResponse < 0 || static_cast<std::size_t>(answer->idResponse) >= listResponses.size()) {
    GlobalVariables::Log().Error("Choices.GetResponse: the chosen answer leads to reply " +
                                 std::to_string(answer->idResponse) + " but the choice has " +
                                 std::to_string(listResponses.size()) + " replies");
    return nullptr;
  }
  return &listResponses[static_cast<std::size_t>(answer->idResponse)];
}

}  // namespace game

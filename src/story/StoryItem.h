#pragma once
// Story items, told apart by `type`: narration and dialogue items hold lines,
// a choice holds a question, answers and the replies that follow them.
// Code that needs a kind's fields tests `type` and then converts (As<T>).

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "story/StoryRecords.h"

namespace game {

class StoryItem {
 public:
  StoryItem() = default;
  explicit StoryItem(StoryItemType itemType) : type(itemType) {}
  // Items are owned through base pointers; nothing else is virtual.
  virtual ~StoryItem() = default;
  StoryItem(StoryItem&&) = default;
  StoryItem& operator=(StoryItem&&) = default;
  StoryItem(const StoryItem&) = delete;
  StoryItem& operator=(const StoryItem&) = delete;

  // The item as kind T when its type allows that conversion, else null.
  template <typename T>
  T* As();
  template <typename T>
  const T* As() const;

  StoryItemType type = StoryItemType::TheEnd;
};

class StoryLine : public StoryItem {
 public:
  StoryLine() : StoryItem(StoryItemType::StoryLine) {}

  std::vector<Line> listLines;

 protected:
  explicit StoryLine(StoryItemType itemType) : StoryItem(itemType) {}
};

class Narator : public StoryLine {
 public:
  Narator() : StoryLine(StoryItemType::Narator) {}
};

class Response : public StoryLine {
 public:
  Response() : StoryLine(StoryItemType::Response) {}

  std::int32_t index = 0;  // the file's index attribute; replies are chosen by position
};

class Choices : public StoryItem {
 public:
  Choices() : StoryItem(StoryItemType::Choices) {}

  // Selects the answer at that position; a position outside listAnswers is
  // logged and changes nothing.
  void SetAnswer(std::int32_t index);
  // Selects the given answer, which belongs to listAnswers.
  void SetAnswer(const Answer& answer) { selectedAnswer = &answer; }
  // The chosen answer, adopting the book's currentAnswerIndex first when
  // nothing is chosen yet; null when nothing is chosen.
  const Answer* GetAnswerSelected();
  // Position of the chosen answer in listAnswers, -1 when there is none.
  std::int32_t GetAnswerIndex() const;
  // The reply that follows the chosen answer; null (logged) when no answer
  // is chosen or its idResponse names no reply.
  Response* GetResponse();
  const Line* GetQuestion() const { return question ? &*question : nullptr; }

  // Points into listAnswers, whose elements stay in place once read (a move
  // of the choice keeps the buffer).
  const Answer* selectedAnswer = nullptr;
  std::optional<Line> question;
  std::vector<Answer> listAnswers;
  std::vector<Response> listResponses;
};

namespace detail {
template <typename T>
bool HoldsKind(StoryItemType type) {
  if constexpr (std::is_same_v<T, Narator>) return type == StoryItemType::Narator;
  else if constexpr (std::is_same_v<T, Response>) return type == StoryItemType::Response;
  else if constexpr (std::is_same_v<T, StoryLine>)
    return type == StoryItemType::StoryLine || type == StoryItemType::Narator || type == StoryItemType::Response;
  else if constexpr (std::is_same_v<T, Choices>) return type == StoryItemType::Choices;
  else return std::is_same_v<T, StoryItem>;
}
}  // namespace detail

// The cast is checked as well, so an item whose type was changed by hand
// yields null instead of a wrong object.
template <typename T>
T* StoryItem::As() {
  return detail::HoldsKind<T>(type) ? dynamic_cast<T*>(this) : nullptr;
}

template <typename T>
const T* StoryItem::As() const {
  return detail::HoldsKind<T>(type) ? dynamic_cast<const T*>(this) : nullptr;
}

}  // namespace game

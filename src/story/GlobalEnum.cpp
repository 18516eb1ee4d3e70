/*
 * Converts between enumerator values and their names by position: a name's index in its table is
 * the enumerator's value. The Names specialisations choose the table for a type, and both
 * GetEnumType and NameOf go through them, so the two directions agree. The template bodies are
 * here and not in the header, so other files can use only the instantiations listed at the end.
 */
#include "story/GlobalEnum.h"

#include <string>

#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Each table must keep the order of its enumeration in the header. A name inserted in only one of
// the two places would shift the meaning of those after it.
constexpr std::string_view kStoryItemTypeNames[] = {"Narator", "StoryLine", "Choices", "Response", "TheEnd"};
constexpr std::string_view kActorEmotionNames[] = {"Neutral", "Joy",   "Surprise", "Contempt",
                                                   "Sadness", "Anger", "Disgust",  "Fear"};
constexpr std::string_view kActorTypeNames[] = {"Narator", "Me", "Other"};
constexpr std::string_view kChapterStatusNames[] = {"Unlock", "FreeToUnlock", "Lock", "End", "Promotion"};

}  // namespace

template <>
std::span<const std::string_view> GlobalEnum::Names<StoryItemType>() {
  return kStoryItemTypeNames;
}
template <>
std::span<const std::string_view> GlobalEnum::Names<ActorEmotion>() {
  return kActorEmotionNames;
}
template <>
std::span<const std::string_view> GlobalEnum::Names<ActorType>() {
  return kActorTypeNames;
}
template <>
std::span<const std::string_view> GlobalEnum::Names<ChapterStatus>() {
  return kChapterStatusNames;
}

template <typename E>
std::int32_t GlobalEnum::GetEnumType(std::optional<std::string_view> text, engine::Log& log) {
  const auto names = Names<E>();
  if (text) {
    // The match is exact, including case: for ActorEmotion "Surprise" is found at 2, while
    // "surprise" runs through the table, is logged and yields 8.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == *text) return static_cast<std::int32_t>(i);
  }
  log.Error("GetEnumType : _" + std::string(text.value_or("")) + "_");
  return static_cast<std::int32_t>(names.size());
}

template <typename E>
std::int32_t GlobalEnum::GetEnumType(std::optional<std::string_view> text) {
  return GetEnumType<E>(text, GlobalVariables::Log());
}

template <typename E>
std::string_view GlobalEnum::NameOf(E value) {
  const auto names = Names<E>();
  const auto index = static_cast<std::int32_t>(value);
  // The one-past-the-end value of an unknown name, 3 for ActorType, ends here instead of indexing
  // beyond the table.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return names[static_cast<std::size_t>(index)];
}

// A further enumeration needs its table, its Names specialisation and its own entries here, or its
// callers fail to link.
template std::int32_t GlobalEnum::GetEnumType<StoryItemType>(std::optional<std::string_view>, engine::Log&);
template std::int32_t GlobalEnum::GetEnumType<ActorEmotion>(std::optional<std::string_view>, engine::Log&);
template std::int32_t GlobalEnum::GetEnumType<ActorType>(std::optional<std::string_view>, engine::Log&);
template std::int32_t GlobalEnum::GetEnumType<ChapterStatus>(std::optional<std::string_view>, engine::Log&);
template std::int32_t GlobalEnum::GetEnumType<StoryItemType>(std::optional<std::string_view>);
template std::int32_t GlobalEnum::GetEnumType<ActorEmotion>(std::optional<std::string_view>);
template std::int32_t GlobalEnum::GetEnumType<ActorType>(std::optional<std::string_view>);
template std::int32_t GlobalEnum::GetEnumType<ChapterStatus>(std::optional<std::string_view>);
template std::string_view GlobalEnum::NameOf(StoryItemType);
template std::string_view GlobalEnum::NameOf(ActorEmotion);
template std::string_view GlobalEnum::NameOf(ActorType);
template std::string_view GlobalEnum::NameOf(ChapterStatus);

}  // namespace game

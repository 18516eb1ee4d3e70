#pragma once
// The four enumerations that label story records, and the lookup from the
// member names used in content files to their values.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {
class Log;
}  // namespace engine

namespace game {

class GlobalEnum {
 public:
  // Values are consecutive from 0 in declaration order; content files use the
  // member names exactly. Fields of these types may also hold the value one
  // past the last member, which GetEnumType yields for an unknown name.
  enum class StoryItemType : std::int32_t { Narator, StoryLine, Choices, Response, TheEnd };
  enum class ActorEmotion : std::int32_t { Neutral, Joy, Surprise, Contempt, Sadness, Anger, Disgust, Fear };
  enum class ActorType : std::int32_t { Narator, Me, Other };
  enum class ChapterStatus : std::int32_t { Unlock, FreeToUnlock, Lock, End, Promotion };

  // Member names of E in declaration order.
  template <typename E>
  static std::span<const std::string_view> Names();

  // The value of the member of E whose name equals text exactly. An unknown
  // name (or no text) is logged and yields the number of members of E, which
  // matches no member.
  template <typename E>
  static std::int32_t GetEnumType(std::optional<std::string_view> text, engine::Log& log);
  // The same, logging through the story state's log.
  template <typename E>
  static std::int32_t GetEnumType(std::optional<std::string_view> text);

  // The member name of value, or "" for a value that names no member.
  template <typename E>
  static std::string_view NameOf(E value);
};

template <>
std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::StoryItemType>();
template <>
std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorEmotion>();
template <>
std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorType>();
template <>
std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ChapterStatus>();

using StoryItemType = GlobalEnum::StoryItemType;
using ActorEmotion = GlobalEnum::ActorEmotion;
using ActorType = GlobalEnum::ActorType;
using ChapterStatus = GlobalEnum::ChapterStatus;

}  // namespace game

#pragma once
// What the book and scene readers need from their surroundings. It is handed
// in, so that a reader runs and is tested without the static story state;
// Parser's static operations build one from GlobalVariables.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Log;
class ResourceLoader;
}  // namespace engine

namespace game {

// Scene files missing in the chosen language are read in this one.
inline constexpr std::string_view kFallbackLanguage = "_usa";

struct ReadContext {
  engine::Log& log;
  const engine::ResourceLoader& resources;
  // Language suffix naming the scene files' folder ("_usa"); must outlive the read.
  std::string_view language = kFallbackLanguage;
  // The saved status of the chapter at a 0-based position, -1 when none is
  // saved. Without it no chapter has a saved status.
  std::function<std::int32_t(std::int32_t)> savedChapterStatus = {};
  // Scene files whose missing translation was reported already: with it
  // each is reported once for as long as the set lives, without it at every read.
  std::set<std::string, std::less<>>* reportedFallbacks = nullptr;
};

}  // namespace game

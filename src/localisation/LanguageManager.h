#pragma once
// The current interface language. Only the language suffix lives here so far:
// the scene reader and the text bubble read it to pick the scene folder and
// the right-to-left layout.

#include <string>
#include <string_view>

namespace game {

class LanguageManager {
 public:
  LanguageManager() = delete;

  static inline std::string chosenLanguage = "_eng";

  static bool IsRightToLeft(std::string_view language) { return language == "_ar" || language == "_ir"; }
  static bool IsRightToLeft() { return IsRightToLeft(chosenLanguage); }
};

}  // namespace game

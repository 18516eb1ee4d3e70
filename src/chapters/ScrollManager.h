#pragma once
// Fills the row on the same object with a named list; only "Chapter" (every
// chapter of the book not in state End) is known. Either way the row scrolls
// back to its start.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class Scroll;

class ScrollManager : public engine::ComponentOf<ScrollManager> {
 public:
  static constexpr const char* kOpenCall = "OpenScrollAfter";

  void Awake() override;
  void OpenScroll(const std::string& name);
  // The same after the shared refresh delay; a pending one is dropped first.
  void OpenScrollAfter(const std::string& name);

  Scroll* scroll = nullptr;  // on the same object, taken at creation
};

}  // namespace game

#pragma once
// Lets scene data change scenes and quit: buttons and animation events call
// "LoadScene" with a scene name, or "Quit".

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class SceneSwitcher : public ComponentOf<SceneSwitcher> {
 public:
  void LoadScene(const std::string& name);
  void Quit();
};

}  // namespace engine

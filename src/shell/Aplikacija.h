#pragma once
// The application object, for now only what the menus need of it: the book
// is rebuilt whenever the main menu opens (saved chapter states, reading
// position and profile restored), and the reading position is saved when the
// application is sent to the background or the player goes home. The
// options handlers, links and start-up pop-ups join it later.

#include "engine/scene/Component.h"

namespace game {

class Aplikacija : public engine::ComponentOf<Aplikacija> {
 public:
  // The live application object, or nullptr.
  static Aplikacija* Instance();

  void Awake() override;
  void OnDestroy() override;
  ~Aplikacija() override;
  void OnApplicationPause(bool paused) override;

  // Logs "...Save progress.." and saves the reading position. Static at
  // heart: callable when no application object is in the scene.
  static void SaveProgress();
  void SaveProgressByName() { SaveProgress(); }  // for buttons and events
};

}  // namespace game

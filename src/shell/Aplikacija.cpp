#include "shell/Aplikacija.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {
Aplikacija* registered = nullptr;
}  // namespace

Aplikacija* Aplikacija::Instance() { return registered; }

void Aplikacija::Awake() {
  if (!registered) registered = this;
  if (Tree().ActiveScene().name == "MainMenu") GlobalVariables::SetStoryBook();
}

Aplikacija::~Aplikacija() {
  if (registered == this) registered = nullptr;
}

void Aplikacija::OnDestroy() {
  if (registered == this) registered = nullptr;
}

void Aplikacija::OnApplicationPause(bool paused) {
  if (!paused) {
    Tree().GetLog().Info("Back to game");
    return;
  }
  Tree().GetLog().Info("Out of game");
  SaveProgress();
}

void Aplikacija::SaveProgress() {
  GlobalVariables::Log().Info("...Save progress..");
  GlobalVariables::SaveCurrentProgress();
}

}  // namespace game

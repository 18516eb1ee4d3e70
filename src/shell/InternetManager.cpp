#include "shell/InternetManager.h"

namespace game {

namespace {
InternetManager* registered = nullptr;
}

InternetManager* InternetManager::Instance() { return registered; }

bool InternetManager::HasInternet() const { return hasInternet; }

void InternetManager::Awake() {
  if (registered && registered != this) return;
  registered = this;
}

void InternetManager::OnDestroy() {
  if (registered == this) registered = nullptr;
}

}  // namespace game

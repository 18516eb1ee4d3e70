#include "chapters/HomeButton.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "chapters/ScenaControler.h"

namespace game {

void HomeButton::Awake() {
  auto* button = Object().GetComponent<engine::Button>();
  if (!button) {
    Tree().GetLog().Error("HomeButton: no Button on \"" + Object().Path() + "\"");
    return;
  }
  engine::SceneTree& tree = Tree();
  // Looked up at the tap: the controller may wake after this button.
  button->AddListener([&tree] {
    engine::SceneObject* canvas = tree.Get("Canvas");
    if (auto* controller = canvas ? canvas->GetComponent<ScenaControler>() : nullptr) controller->GoToHome();
  });
}

}  // namespace game

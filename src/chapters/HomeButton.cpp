/*
 * Connects a tap on the button beside it to the scene controller's GoToHome, once, at wake.
 */
#include "chapters/HomeButton.h"

#include "chapters/ScenaControler.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"

namespace game {

void HomeButton::Awake() {
  auto* button = Object().GetComponent<engine::Button>();
  engine::SceneObject* canvas = Tree().Find("Canvas");
  auto* controller = canvas ? canvas->GetComponent<ScenaControler>() : nullptr;
  // With either one missing no listener is added; if both are, the message names the Button.
  if (!button || !controller) {
    Tree().GetLog().Error("HomeButton on \"" + Object().Path() + "\": no " +
                          (button ? "ScenaControler on \"Canvas\"" : "Button on its own object") +
                          "; the button does not go home");
    return;
  }
  // The listener holds a bare pointer, so the controller must outlive the last tap.
  button->AddListener([controller] { controller->GoToHome(); });
}

}  // namespace game

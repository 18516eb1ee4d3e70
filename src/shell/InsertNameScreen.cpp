/*
 * Passes a typed name to the player's profile and then closes its own panel through the canvas's
 * MenuManager. Start only prepares the placeholder; Confirm does the rest when called. A missing
 * object or component ends either method quietly.
 */
#include "shell/InsertNameScreen.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace game {

namespace {
// Null for a zero id, for an object that is gone and for one without an InputField, so callers
// need one test.
engine::InputField* FieldOn(engine::SceneTree& tree, engine::ObjectId id) {
  engine::SceneObject* object = id ? tree.FindById(id) : nullptr;
  return object ? object->GetComponent<engine::InputField>() : nullptr;
}
}  // namespace

void InsertNameScreen::Describe(engine::FieldVisitor& f) { f.Object("nameField", nameField); }

void InsertNameScreen::Start() {
  // The field starts empty; its placeholder shows the name the player has now.
  engine::InputField* field = FieldOn(Tree(), nameField);
  engine::SceneObject* hint = field && field->placeholder ? Tree().FindById(field->placeholder) : nullptr;
  if (auto* text = hint ? hint->GetComponent<engine::Text>() : nullptr) text->text = GlobalVariables::strMyName;
}

void InsertNameScreen::Confirm() {
  engine::InputField* field = FieldOn(Tree(), nameField);
  if (!field) return;
  // Runs before the empty test on purpose: the profile has to see an empty name to log the
  // refusal.
  GlobalVariables::SetMyName(field->GetText());
  if (field->GetText().empty()) return;  // refused and logged by the profile
  engine::SceneObject* canvas = Tree().Find("Canvas");
  auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  // Closes only while this screen is the open panel, so a confirm that comes at another time
  // leaves a different panel alone.
  if (menu && menu->OpenPanel() == Object().GetComponent<engine::Animator>())
    menu->PlayStopAnimation(Object().GetComponent<engine::Animator>());
}

}  // namespace game

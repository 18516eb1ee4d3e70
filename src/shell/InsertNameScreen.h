#pragma once
// The insert-name screen ("InsertName" under the main menu's "Canvas"): its
// confirm button hands the typed name to the player's profile and closes the
// screen; an empty name is refused (logged) and the screen stays open.

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

class InsertNameScreen : public engine::ComponentOf<InsertNameScreen> {
 public:
  engine::ObjectId nameField = 0;  // the InputField

  void Describe(engine::FieldVisitor& f) override;
  // Shows the current name as the empty field's placeholder.
  void Start() override;
  void Confirm();
};

}  // namespace game

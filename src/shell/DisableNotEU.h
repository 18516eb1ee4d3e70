#pragma once
// Marks a control only players in the EU may see (the consent question).
// Before the object's first frame the decision is taken once, with what the
// host has reported so far: outside the EU the object goes with its
// children; in the EU it stays, and its control reopens the host's consent
// dialog. A later "IsEU" does not bring a removed control back.

#include "engine/scene/Component.h"

namespace game {

class DisableNotEU : public engine::ComponentOf<DisableNotEU> {
 public:
  void Start() override;
  void OpenPanelForPersonalized();
};

}  // namespace game

#pragma once
// Mirrors an object's horizontal placement (anchors, pivot, x position) and
// its text's alignment while the interface language is right-to-left, so a
// screen laid out for left-to-right reading reads from the right: a
// thumbnail on the left moves to the right, left-aligned text aligns right.
//
// Mirroring is its own inverse; the described field `mirrored` says which
// way the placement stands now, so a copy of a mirrored object (a row item
// made from a template) is not mirrored twice. Applied when the object
// wakes and at every language change.

#include "engine/scene/Component.h"
#include "localisation/LanguageManager.h"

namespace game {

class RightToLeftMirror : public engine::ComponentOf<RightToLeftMirror>, public LanguageListener {
 public:
  bool mirrored = false;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override { Apply(LanguageManager::IsRightToLeft()); }
  void OnInterfaceLanguageChanged() override { Apply(LanguageManager::IsRightToLeft()); }
  void Apply(bool rightToLeft);
};

}  // namespace game

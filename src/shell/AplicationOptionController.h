#pragma once
// The options screen: the sound button with its two pictures, the language
// buttons (children of btnLanguageHolder, each named by its language suffix
// and showing its language's picture), the player's name and the two consent
// toggles. Before the first frame it shows the sound state, passes the
// stored language's button to SetLanguage and sets the toggles from the
// store, without telling the host.
//
// A toggle whose choice does not reach the native host goes back to what it
// showed, so the screen never shows a choice the host did not get.

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

#include <optional>
#include <string>

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {

class AplicationOptionController : public engine::ComponentOf<AplicationOptionController> {
 public:
  // ---- scene-set ----
  engine::ObjectId soundButton = 0;  // its Image shows one of the two pictures
  std::optional<engine::Sprite> sprtSoundOn, sprtSoundOff;
  // The sound button's label: soundOn or soundOff text after each switch.
  engine::ObjectId soundLabel = 0;
  engine::ObjectId curentlanguageImage = 0;
  engine::ObjectId btnLanguageHolder = 0;
  engine::ObjectId gdprToggle = 0, ccpaToggle = 0;

  void Describe(engine::FieldVisitor& f) override;
  void Start() override;

  // ---- bound to the screen ----
  void SetSound();  // toggles
  void SetSoundOn();
  void SetSoundOff();
  // Shows the button's picture, switches to the language named by the
  // button and drops every scene's items so scenes are read again in it.
  void SetLanguage(engine::SceneObject* button);
  // The text of the entry (an InputField, else a Text) becomes the player's
  // name; an empty one is refused by the profile.
  void SetName(engine::SceneObject* txtName);
  void SetConsents();
  void GDPROnToggle();
  void CCPAOnToggle();
  void RateApp() {}

  // The preference texts "GDPR" and "CCPA" read as the toggles show them:
  // on when absent, on only for "True" otherwise.
  static bool StoredConsent(const char* key);

 private:
  engine::Toggle* ToggleAt(engine::ObjectId id) const;
  void ShowSound(bool on);
  void SendConsent(engine::ObjectId toggle, const char* name, bool (*send)(bool));
};

}  // namespace game

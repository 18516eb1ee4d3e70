#pragma once
// The privacy-policy panel: the policy text, a link to the policy page and a
// contact address, read once from the resource "privacy_policy"
// (PrivacyPolicyResource.h). The panel starts hidden and is opened and closed
// only by buttons: EnablePanel and DisablePanel switch the panel's
// visibility group (opacity, blocking, controls) rather than its object, so
// the loader runs while the panel is hidden.
//
// One loader is registered at a time; a second one in the same scene
// removes itself. The panel is an includable layout (Layouts/PrivacyPanel,
// docs/boot.md).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"

namespace game {

class PrivacyPolicyLoader : public engine::ComponentOf<PrivacyPolicyLoader> {
 public:
  static constexpr const char* kResource = "privacy_policy";
  static constexpr const char* kTitle = "Privacy Policy";

  static PrivacyPolicyLoader* Instance();

  // ---- scene-set fields ----
  engine::ObjectId privacyPanel = 0;  // has the VisibilityGroup
  engine::ObjectId privacyPolicyTitleText = 0;
  engine::ObjectId privacyPolicyText = 0;
  engine::ObjectId privacyPolicyLink = 0;
  engine::ObjectId privacyPolicyEmail = 0;
  engine::ObjectId contentHolder = 0;

  // ---- read from the resource ----
  std::string textPrivacyPolicy;
  std::string linkPrivacyPolicy;
  std::string emailPrivacyPolicy;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~PrivacyPolicyLoader() override;

  void EnablePanel();
  void DisablePanel();
  // Open the policy page and "mailto:" the address, through the platform's opener.
  void GoToSitePrivacyPolicy();
  void GoToEmail();

  // True once the resource was read (or found unusable).
  bool Loaded() const { return loaded_; }

 private:
  engine::Routine Load();
  void ShowPanel(bool shown);
  void SetText(engine::ObjectId id, const std::string& text, bool rich = false);
  void Unregister();

  bool loaded_ = false;
};

}  // namespace game

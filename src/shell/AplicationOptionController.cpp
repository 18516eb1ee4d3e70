/*
 * Puts the sound state, the language picture and the two consent choices on screen and carries the
 * player's changes back to the shared game state. Sound and language live in SoundManager,
 * LanguageManager and GlobalVariables, so the screen keeps only object ids and sprites and looks
 * its objects up again at each use. Start fills the screen by the same paths the buttons use
 * later: ShowSound, SetLanguage and SetConsents. Consent changes run through SendConsent, which
 * asks the host first and turns the toggle back on refusal.
 */
#include "shell/AplicationOptionController.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localisation/LanguageManager.h"
#include "native/HostText.h"
#include "native/MoxalineCMS.h"
#include "playback/sound/SoundManager.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void AplicationOptionController::Describe(engine::FieldVisitor& f) {
  f.Object("soundButton", soundButton);
  f.Field("sprtSoundOn", sprtSoundOn);
  f.Field("sprtSoundOff", sprtSoundOff);
  f.Object("soundLabel", soundLabel);
  f.Object("curentlanguageImage", curentlanguageImage);
  f.Object("btnLanguageHolder", btnLanguageHolder);
  f.Object("gdprToggle", gdprToggle);
  f.Object("ccpaToggle", ccpaToggle);
}

// SetLanguage ends with its own ShowSound, so the first call here matters when the holder or the
// matching button is missing.
void AplicationOptionController::Start() {
  ShowSound(SoundManager::soundOn);
  if (engine::SceneObject* holder = btnLanguageHolder ? Tree().FindById(btnLanguageHolder) : nullptr) {
    // No button for the stored suffix: the picture stays as the scene set it.
    if (engine::SceneObject* button = holder->LiveChild(GlobalVariables::strMyLanguage)) SetLanguage(button);
  }
  SetConsents();
}

// ---------------------------------------------------------------- sound

void AplicationOptionController::ShowSound(bool on) {
  // Id 0 means the scene set no object. Picture and label are handled apart, so a missing one does
  // not keep the other from updating.
  engine::SceneObject* button = soundButton ? Tree().FindById(soundButton) : nullptr;
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->sprite = on ? sprtSoundOn : sprtSoundOff;
  engine::SceneObject* label = soundLabel ? Tree().FindById(soundLabel) : nullptr;
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
    text->text = on ? LanguageManager::texts.soundOn : LanguageManager::texts.soundOff;
}

void AplicationOptionController::SetSound() {
  if (SoundManager::soundOn)
    SetSoundOff();
  else
    SetSoundOn();
}

void AplicationOptionController::SetSoundOn() {
  SoundManager::SoundOn();
  ShowSound(true);
}

void AplicationOptionController::SetSoundOff() {
  SoundManager::SoundOff();
  ShowSound(false);
}

// ---------------------------------------------------------------- language and name

void AplicationOptionController::SetLanguage(engine::SceneObject* button) {
  if (!button) {
    Tree().GetLog().Error("OPTIONS: SetLanguage without a language button");
    return;
  }
  const std::string& language = button->Name();
  Tree().GetLog().Info("Jezik za namestanje: " + LogSafe(language));
  engine::SceneObject* shown = curentlanguageImage ? Tree().FindById(curentlanguageImage) : nullptr;
  auto* picture = shown ? shown->GetComponent<engine::Image>() : nullptr;
  // Both objects need an Image for the picture to change; without them the language still switches
  // below.
  if (auto* own = button->GetComponent<engine::Image>(); picture && own) picture->sprite = own->sprite;
  if (LanguageManager* manager = LanguageManager::Instance()) {
    manager->SetChangeLanguageSceneMenu(language);
  } else {
    // No screens to tell, but the texts and the stored language still follow.
    GlobalVariables::SetMyLanguge(language);
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
  }
  if (GlobalVariables::storyBook) GlobalVariables::storyBook->ClearAllStoryItems();
  // The label's text is the new language's.
  ShowSound(SoundManager::soundOn);
}

void AplicationOptionController::SetName(engine::SceneObject* txtName) {
  if (!txtName) {
    Tree().GetLog().Error("OPTIONS: SetName without a name entry");
    return;
  }
  // An object that carries both components is read through its InputField.
  if (auto* field = txtName->GetComponent<engine::InputField>())
    GlobalVariables::SetMyName(field->GetText());
  else if (auto* text = txtName->GetComponent<engine::Text>())
    GlobalVariables::SetMyName(text->text);
  else
    Tree().GetLog().Error("OPTIONS: SetName: \"" + txtName->Path() + "\" has no text entry or text");
}

// ---------------------------------------------------------------- consent

bool AplicationOptionController::StoredConsent(const char* key) {
  // Three cases: no entry gives true, the text "True" gives true, anything else gives false. The
  // match is exact, so "true" or "1" reads as off.
  const auto stored = GlobalVariables::Prefs().Get(key);
  if (!stored) return true;
  // get_if yields null when the entry holds another type than text, which also ends as false.
  const auto* text = std::get_if<std::string>(&*stored);
  return text && *text == "True";
}

// Null covers an unset id, an object that is gone and an object without a Toggle, so callers must
// check the result.
engine::Toggle* AplicationOptionController::ToggleAt(engine::ObjectId id) const {
  engine::SceneObject* object = id ? Tree().FindById(id) : nullptr;
  return object ? object->GetComponent<engine::Toggle>() : nullptr;
}

void AplicationOptionController::SetConsents() {
  // Showing the stored choice is not a new choice: the host is not told.
  if (engine::Toggle* toggle = ToggleAt(gdprToggle)) toggle->SetIsOnWithoutNotify(StoredConsent("GDPR"));
  if (engine::Toggle* toggle = ToggleAt(ccpaToggle)) toggle->SetIsOnWithoutNotify(StoredConsent("CCPA"));
}

// Runs after the toggle has flipped, so IsOn is already the new choice. If the player turns GDPR
// off and send(false) returns false, the toggle is set back to on.
void AplicationOptionController::SendConsent(engine::ObjectId id, const char* name, bool (*send)(bool)) {
  engine::Toggle* toggle = ToggleAt(id);
  if (!toggle) {
    Tree().GetLog().Error(std::string("OPTIONS: no ") + name + " toggle");
    return;
  }
  const bool on = toggle->IsOn();
  if (send(on)) return;
  // A notifying setter would run the toggle's handler again and send the reverted value as a fresh
  // choice.
  toggle->SetIsOnWithoutNotify(!on);
  Tree().GetLog().Warning(std::string("OPTIONS: the ") + name +
                          " choice did not reach the host; the toggle shows the choice it has");
}

void AplicationOptionController::GDPROnToggle() { SendConsent(gdprToggle, "GDPR", &MoxalineCMS::ToggledGDPR); }

void AplicationOptionController::CCPAOnToggle() { SendConsent(ccpaToggle, "CCPA", &MoxalineCMS::ToggledCCPA); }

}  // namespace game

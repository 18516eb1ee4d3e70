/*
 * Enters the localisation components into the engine's registry under fixed strings, with the
 * methods that can be called by name. The strings are separate from the C++ class names, so
 * renaming a class leaves its registered name as it was.
 */
#include "localisation/LocalisationRegistry.h"

#include "engine/scene/Registry.h"
#include "localisation/LanguageBase.h"
#include "localisation/LanguageManager.h"
#include "localisation/PartialStoryMarks.h"
#include "localisation/RightToLeftMirror.h"

namespace game {

void RegisterLocalisationComponents(engine::ComponentRegistry& registry) {
  // Both methods switch the language, but only ChooseLanguage also drops the book's scene texts.
  registry.Register<LanguageManager>("LanguageManager")
      .Method("SetChangeLanguageSceneMenu", &LanguageManager::SetChangeLanguageSceneMenu)
      .Method("ChooseLanguage", &LanguageManager::ChooseLanguage);
  // The pointer names a virtual method, so a call through it reaches the override of the actual
  // binder; the binders below name this entry as their base and list no method themselves.
  registry.Register<LanguageBase>("LanguageBase").Method("OnLanguageChange", &LanguageBase::OnLanguageChange);
  registry.Register<Language_Options>("Language_Options").Base("LanguageBase");
  registry.Register<Language_StartLanguage>("Language_StartLanguage").Base("LanguageBase");
  registry.Register<Language_InsertName>("Language_InsertName").Base("LanguageBase");
  registry.Register<Language_EndMenu>("Language_EndMenu").Base("LanguageBase");
  registry.Register<Language_PopUpShare>("Language_PopUpShare").Base("LanguageBase");
  registry.Register<Language_PopUpAlert>("Language_PopUpAlert").Base("LanguageBase");
  registry.Register<Language_PopUpTemplate>("Language_PopUpTemplate").Base("LanguageBase");
  registry.Register<RightToLeftMirror>("RightToLeftMirror");
  registry.Register<PartialStoryMarks>("PartialStoryMarks");
}

}  // namespace game

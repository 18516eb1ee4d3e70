/*
 * Switches the interface language and spreads the change. A switch sets the suffix, reads that
 * language's file into the shared texts, then tells the listed binders and after them the
 * listeners, which can read the new texts and ask GetFont for a family. The start scene takes a
 * shorter path that loads the stored language's texts and tells no screen. Suffix and texts are
 * static, so they outlive the manager of a single scene.
 */
#include "localisation/LanguageManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "localisation/LanguageBase.h"
#include "localisation/LanguageFile.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

namespace {
LanguageManager* registered = nullptr;
}  // namespace

LanguageManager* LanguageManager::Instance() { return registered; }

// The suffix is appended to the prefix as it stands: "_de" reads "XML/Language/Language_de".
// Without a resource loader nothing happens.
void LanguageManager::RefreshTexts() {
  const engine::ResourceLoader* resources = GlobalVariables::Resources();
  if (!resources) return;
  const std::string resource = kLanguageFilePrefix + chosenLanguage;
  const auto file = resources->LoadText(resource);
  if (!file) return;  // no file for the suffix: the texts keep their values
  ReadLanguageFile(file.value(), resource, IsRightToLeft(), texts, GlobalVariables::Log(), &logicalTexts);
}

void LanguageManager::ResetForTests() {
  chosenLanguage = "_eng";
  badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";
  badLanguages2 = "_ko";
  texts = InterfaceTexts{};
  logicalTexts = InterfaceTexts{};
  registered = nullptr;
}

void LanguageManager::Describe(engine::FieldVisitor& f) {
  f.Field("fallBackFont", fallBackFont);
  f.Field("koreanFont", koreanFont);
  f.Objects("arrAllMeniWithLanguage", arrAllMeniWithLanguage);
}

void LanguageManager::Awake() {
  // The first manager to wake keeps the registration while it lives; later ones work unregistered.
  if (!registered) registered = this;
}

LanguageManager::~LanguageManager() {
  if (registered == this) registered = nullptr;
}

// Hands the registration to another manager still in the tree, so Instance() doesn't turn null
// while one remains. The destructor can only clear it.
void LanguageManager::OnDestroy() {
  if (registered != this) return;
  registered = nullptr;
  for (LanguageManager* other : Tree().FindAll<LanguageManager>())
    if (other != this) {
      registered = other;
      break;
    }
}

void LanguageManager::OnEnable() {
  sceneLoaded_ = Tree().OnSceneLoaded(Id(), [this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void LanguageManager::OnDisable() {
  // The subscribed callback holds this, so it must not outlast the enabled state.
  if (sceneLoaded_) Tree().Unsubscribe(sceneLoaded_);
  sceneLoaded_ = 0;
}

void LanguageManager::Start() {
  // Covers scenes other than the start scene. In scene 1 the loaded event may already have run the
  // step, and the flag then keeps Start from repeating it.
  if (!startStepDone_ && Tree().ActiveScene().buildIndex != 0) StartStep();
}

void LanguageManager::StartStep() {
  startStepDone_ = true;
  SetChangeLanguageSceneMenu(GlobalVariables::strMyLanguage);
}

void LanguageManager::OnSceneLoaded(const engine::SceneInfo& scene) {
  if (scene.buildIndex == 0) {
    // The start scene: the stored language's texts, before any menu shows.
    const auto stored = GlobalVariables::Prefs().Get("choosenLanguage");
    const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    // A missing preference, or one that isn't a string, gives an empty suffix.
    chosenLanguage = text ? *text : std::string();
    RefreshTexts();
  } else if (scene.buildIndex == 1) {
    StartStep();
  }
}

// The order matters: RefreshTexts builds its path from chosenLanguage, and the binders read both
// the texts and the suffix. When the language has no file, the screens are still told and show the
// previous texts in the font of the new suffix.
void LanguageManager::SetChangeLanguageSceneMenu(const std::string& name) {
  GlobalVariables::SetMyLanguge(name);
  chosenLanguage = name;
  RefreshTexts();
  TellScreens();
}

void LanguageManager::ChooseLanguage(const std::string& name) {
  Tree().GetLog().Info("Jezik za namestanje: " + name);
  SetChangeLanguageSceneMenu(name);
  if (GlobalVariables::storyBook) GlobalVariables::storyBook->ClearAllStoryItems();
}

void LanguageManager::TellScreens() {
  for (engine::ObjectId id : arrAllMeniWithLanguage) {
    engine::SceneObject* screen = Tree().FindById(id);
    LanguageBase* binder = screen ? screen->GetComponent<LanguageBase>() : nullptr;
    // A bad entry is logged and the remaining screens are still told.
    if (binder)
      binder->OnLanguageChange();
    else
      Tree().GetLog().Error("LanguageManager: an object of arrAllMeniWithLanguage " +
                            (screen ? "(\"" + screen->Path() + "\") has no screen text binder" : std::string("is gone")));
  }
  // Walked over a snapshot: a listener may rebuild what it shows.
  for (LanguageListener* listener : Tree().FindAll<LanguageListener>()) listener->OnInterfaceLanguageChanged();
}

// With the initial groups, "_ru" is found in the first and gives fallBackFont, "_ko" only in the
// second and gives koreanFont, and "_eng" in neither, so myFont comes back. Parts match too: a new
// suffix "_e" would hit "_el".
std::string LanguageManager::GetFont(const std::string& myFont) const {
  // A substring test, as the groups are written: an empty suffix is in every group.
  if (badLanguages.find(chosenLanguage) != std::string::npos) return fallBackFont;
  if (badLanguages2.find(chosenLanguage) != std::string::npos) return koreanFont;
  return myFont;
}

}  // namespace game

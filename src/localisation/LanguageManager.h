#pragma once
// The interface language: the current language suffix, every interface text
// of the menus (the English defaults until a language file is read), the
// font a language needs, and the screens told when the language changes.
//
// The suffix, the texts and the font groups are shared by the whole run
// (static); the component, placed in the menu scenes, holds the two fonts
// and the list of screens whose binders it tells. Instance() is the live one.
//
// Sequence: the first scene (the boot, or the start scene) reads the stored
// language's file; a menu scene's manager switches to the player's language before its
// first frame, which stores it, reads the file, tells every listed binder
// and every LanguageListener of the loaded scenes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "localisation/InterfaceTexts.h"

namespace engine {
struct SceneInfo;
}

namespace game {

// Any component that redraws its own texts after a language change (chapter
// entries, the chapter preview, right-to-left mirrors); found in the loaded
// scenes when the language changes.
class LanguageListener {
 public:
  virtual void OnInterfaceLanguageChanged() = 0;

 protected:
  ~LanguageListener() = default;
};

class LanguageManager : public engine::ComponentOf<LanguageManager> {
 public:
  static constexpr const char* kLanguageFilePrefix = "XML/Language/Language";
  // The families named by the two font fields unless the scene sets others.
  static constexpr const char* kFallBackFamily = "DejaVu Sans";
  static constexpr const char* kKoreanFamily = "Noto Sans CJK KR";

  // ---- shared state ----
  static inline std::string chosenLanguage = "_eng";
  static inline std::string badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";
  static inline std::string badLanguages2 = "_ko";
  static inline InterfaceTexts texts;
  // The same texts as read, never shaped: for services that lay text out
  // themselves (the system's notifications).
  static inline InterfaceTexts logicalTexts;

  static bool IsRightToLeft(std::string_view language) { return language == "_ar" || language == "_ir"; }
  static bool IsRightToLeft() { return IsRightToLeft(chosenLanguage); }

  // The live manager, or nullptr.
  static LanguageManager* Instance();
  // Reads the language file of chosenLanguage into the texts; a missing file
  // changes nothing and is not logged.
  static void RefreshTexts();
  // Texts, suffix and font groups back to their values at program start.
  static void ResetForTests();

  // ---- scene-set fields ----
  std::string fallBackFont = kFallBackFamily;
  std::string koreanFont = kKoreanFamily;
  std::vector<engine::ObjectId> arrAllMeniWithLanguage;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  // A tree freed without OnDestroy leaves no registration behind.
  ~LanguageManager() override;

  // Stores the language (when it is one of the player's languages), uses it
  // for the texts and fonts whether stored or not, reads its file and tells
  // the listed binders, then every LanguageListener.
  void SetChangeLanguageSceneMenu(const std::string& name);
  // The same from a language button, and the book's scene texts dropped so
  // that scenes are read again in the new language.
  void ChooseLanguage(const std::string& name);
  // The family to draw a text in the current language, given the one it had at start.
  std::string GetFont(const std::string& myFont) const;
  void OnSceneLoaded(const engine::SceneInfo& scene);

 private:
  void StartStep();
  void TellScreens();

  engine::SubscriptionId sceneLoaded_ = 0;
  bool startStepDone_ = false;
};

}  // namespace game

#pragma once
// Screen text binders: one component per menu screen that, when the language
// changes, gives each of its registered text elements the font the language
// needs and puts the current interface texts into the screen's texts.
//
// A binder remembers the font each element had when the first language
// change reached it (TextSturuktua), so switching back to a language of the
// regular font gives every element its first font again. Binders do nothing
// on their own: the language manager tells those on its list.
//
// Members, their text fields (objects with a Text) and the keys they show:
//   Language_Options         languages, rate, setName, sound (soundOn / soundOff)
//   Language_StartLanguage   chooseLanguage
//   Language_InsertName      insertName
//   Language_EndMenu         end, moreGames, watchVideo
//   Language_PopUpShare      btnShare (font only)
//   Language_PopUpAlert, Language_PopUpTemplate   nothing

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace engine {
class Text;
}

namespace game {

// One registered element: the text (by identity: it may go before the
// binder) and the font it had when the record was made.
struct TextSturuktua {
  TextSturuktua(engine::SceneTree& tree, engine::ObjectId text);
  engine::Text* Element() const;
  void SetFont() const;

  engine::SceneTree* tree;
  engine::ObjectId textGUI;
  std::string fontStart;
};

class LanguageBase : public engine::Component {
 public:
  virtual void OnLanguageChange() = 0;
  // Creates the list and registers the member's elements.
  virtual void SetList() = 0;

  void Inicijalizacija();
  void SetFont();

 protected:
  void Register(engine::ObjectId text);
  // Puts value into the Text on the object; absent objects are skipped.
  void Put(engine::ObjectId text, const std::string& value) const;

  std::optional<std::vector<TextSturuktua>> listTextStructura;
};

class Language_Options : public engine::ComponentOf<Language_Options, LanguageBase> {
 public:
  engine::ObjectId languages = 0, rate = 0, setName = 0, sound = 0;
  void Describe(engine::FieldVisitor& f) override;
  void OnLanguageChange() override;
  void SetList() override;
};

class Language_StartLanguage : public engine::ComponentOf<Language_StartLanguage, LanguageBase> {
 public:
  engine::ObjectId chooseLanguage = 0;
  void Describe(engine::FieldVisitor& f) override;
  void OnLanguageChange() override;
  void SetList() override;
};

class Language_InsertName : public engine::ComponentOf<Language_InsertName, LanguageBase> {
 public:
  engine::ObjectId insertName = 0;
  void Describe(engine::FieldVisitor& f) override;
  void OnLanguageChange() override;
  void SetList() override;
};

class Language_EndMenu : public engine::ComponentOf<Language_EndMenu, LanguageBase> {
 public:
  engine::ObjectId end = 0, moreGames = 0, watchVideo = 0;
  void Describe(engine::FieldVisitor& f) override;
  void OnLanguageChange() override;
  void SetList() override;
};

class Language_PopUpShare : public engine::ComponentOf<Language_PopUpShare, LanguageBase> {
 public:
  engine::ObjectId btnShare = 0;
  void Describe(engine::FieldVisitor& f) override;
  void OnLanguageChange() override;
  void SetList() override;
};

class Language_PopUpAlert : public engine::ComponentOf<Language_PopUpAlert, LanguageBase> {
 public:
  void Describe(engine::FieldVisitor& /*fields*/) override {}
  void OnLanguageChange() override { SetFont(); }
  void SetList() override { Inicijalizacija(); }
};

class Language_PopUpTemplate : public engine::ComponentOf<Language_PopUpTemplate, LanguageBase> {
 public:
  void Describe(engine::FieldVisitor& /*fields*/) override {}
  void OnLanguageChange() override { SetFont(); }
  void SetList() override { Inicijalizacija(); }
};

}  // namespace game

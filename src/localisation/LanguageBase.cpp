/*
 * Applies a language change to the texts of one screen. OnLanguageChange first runs SetFont, which
 * on its first call has SetList build the font records, and then copies strings from the manager's
 * shared texts with Put. Objects are held by id and looked up again at each use, so one that has
 * gone is passed over. A text missing from SetList still gets its string but not its font.
 */
#include "localisation/LanguageBase.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "playback/sound/SoundManager.h"

namespace game {

namespace {
// Gives nullptr for id 0, for an id the tree doesn't find and for an object without a Text, so
// callers need one test.
engine::Text* TextOn(engine::SceneTree& tree, engine::ObjectId id) {
  engine::SceneObject* object = id ? tree.FindById(id) : nullptr;
  return object ? object->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- TextSturuktua

TextSturuktua::TextSturuktua(engine::SceneTree& owner, engine::ObjectId text) : tree(&owner), textGUI(text) {
  // Without a Text at this moment the recorded font name stays empty.
  if (engine::Text* element = Element()) fontStart = element->font;
}

engine::Text* TextSturuktua::Element() const { return TextOn(*tree, textGUI); }

// Starts from fontStart and not from the element's present font, so changes don't build on each
// other: regular to Korean to regular ends at the first font. With no live manager the first font
// is put back.
void TextSturuktua::SetFont() const {
  engine::Text* element = Element();
  if (!element) return;
  const LanguageManager* manager = LanguageManager::Instance();
  element->font = manager ? manager->GetFont(fontStart) : fontStart;
}

// ---------------------------------------------------------------- LanguageBase

void LanguageBase::Inicijalizacija() {
  if (!listTextStructura) listTextStructura.emplace();
}

void LanguageBase::SetFont() {
  // SetList has to leave the list created even when it registers nothing, since the loop below
  // dereferences it.
  if (!listTextStructura) SetList();
  for (const TextSturuktua& record : *listTextStructura) record.SetFont();
}

// Appends without looking for duplicates. SetFont calls SetList only while there is no list; a
// second run would add records whose starting font is whatever the element has by then.
void LanguageBase::Register(engine::ObjectId text) {
  Inicijalizacija();
  if (!TextOn(Tree(), text)) {
    Tree().GetLog().Warning(TypeName() + " on \"" + Object().Path() + "\": a registered text field names no Text; it is skipped");
    return;
  }
  listTextStructura->emplace_back(Tree(), text);
}

void LanguageBase::Put(engine::ObjectId text, const std::string& value) const {
  if (engine::Text* element = TextOn(Tree(), text)) element->text = value;
}

// ---------------------------------------------------------------- members

void Language_Options::Describe(engine::FieldVisitor& f) {
  f.Object("languages", languages);
  f.Object("rate", rate);
  f.Object("setName", setName);
  f.Object("sound", sound);
}

void Language_Options::SetList() {
  Inicijalizacija();
  for (engine::ObjectId text : {languages, rate, setName, sound}) Register(text);
}

void Language_Options::OnLanguageChange() {
  SetFont();
  const InterfaceTexts& t = LanguageManager::texts;
  Put(languages, t.languages);
  Put(rate, t.rate);
  Put(setName, t.setName);
  // The sound setting as it is at the change; switching sound does not re-run this.
  Put(sound, SoundManager::soundOn ? t.soundOn : t.soundOff);
}

void Language_StartLanguage::Describe(engine::FieldVisitor& f) { f.Object("chooseLanguage", chooseLanguage); }

void Language_StartLanguage::SetList() {
  Inicijalizacija();
  Register(chooseLanguage);
}

void Language_StartLanguage::OnLanguageChange() {
  SetFont();
  Put(chooseLanguage, LanguageManager::texts.chooseLanguage);
}

void Language_InsertName::Describe(engine::FieldVisitor& f) { f.Object("insertName", insertName); }

void Language_InsertName::SetList() {
  Inicijalizacija();
  Register(insertName);
}

void Language_InsertName::OnLanguageChange() {
  SetFont();
  Put(insertName, LanguageManager::texts.insertName);
}

void Language_EndMenu::Describe(engine::FieldVisitor& f) {
  f.Object("end", end);
  f.Object("moreGames", moreGames);
  f.Object("watchVideo", watchVideo);
}

void Language_EndMenu::SetList() {
  Inicijalizacija();
  for (engine::ObjectId text : {end, moreGames, watchVideo}) Register(text);
}

void Language_EndMenu::OnLanguageChange() {
  SetFont();
  const InterfaceTexts& t = LanguageManager::texts;
  Put(end, t.end);
  Put(moreGames, t.moreGames);
  Put(watchVideo, t.watchVideo);
}

void Language_PopUpShare::Describe(engine::FieldVisitor& f) { f.Object("btnShare", btnShare); }

void Language_PopUpShare::SetList() {
  Inicijalizacija();
  Register(btnShare);
}

// No string is put, so the button keeps its text and just its font follows the language.
void Language_PopUpShare::OnLanguageChange() { SetFont(); }

}  // namespace game

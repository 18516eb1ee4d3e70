// The player's profile (name, outfit, hairstyle, language), the first-start
// flag, and the small settings the engine and the scenes hand in.
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// The language codes a player can choose, written one after the other.
constexpr std::string_view kLanguageList = "_usa_eng_srb_ru_fr_de_es_pt_ita_tr_pl_el_hols_br_ar_ir";
// A retired code that stores may still hold; SetStoryBook replaces it.
constexpr std::string_view kRetiredLanguage = "_hol";
constexpr std::string_view kFireBaseTopicKey = "FirebaseQuillamTopic";

// Stores a non-empty profile text under key and saves; true when stored.
bool StoreProfileText(std::string& field, std::string_view key, std::string_view value) {
  if (value.empty()) {
    GlobalVariables::Log().Error("Invalid Format - prazan string");
    return false;
  }
  field = std::string(value);
  GlobalVariables::Prefs().SetString(key, value);
  GlobalVariables::Prefs().Save();
  return true;
}

}  // namespace

void GlobalVariables::SetMyName(std::string_view name) {
  if (StoreProfileText(strMyName, "myname", name)) UpdateDeveloperSwitch();
}

void GlobalVariables::SetMyClothes(std::string_view clothes) { StoreProfileText(strMyChlothes, "myclothes", clothes); }

void GlobalVariables::SetMyHairstyle(std::string_view hair) { StoreProfileText(strMyHairstyle, "myhair", hair); }

bool GlobalVariables::IsKnownLanguage(std::string_view language) {
  // A whole code of the list: a mere piece of it ("ar", "_us", "a_e") names
  // no folder of scene files or language file.
  if (language == kRetiredLanguage) return true;
  if (language.size() < 2 || language.front() != '_' || language.find('_', 1) != std::string_view::npos) return false;
  for (std::size_t at = kLanguageList.find(language); at != std::string_view::npos;
       at = kLanguageList.find(language, at + 1)) {
    const std::size_t end = at + language.size();
    if (end == kLanguageList.size() || kLanguageList[end] == '_') return true;
  }
  return false;
}

void GlobalVariables::SetMyLanguge(std::string_view language) {
  if (!IsKnownLanguage(language)) {
    Log().Error("Jezik --" + std::string(language) + "-- ne postoji u listi jezika!!!");
    return;
  }
  strMyLanguage = std::string(language);
  Prefs().SetString("choosenLanguage", language);
  Prefs().Save();
}

bool GlobalVariables::ShowStartLanguage() {
  if (Prefs().HasKey("isAppStarted")) return false;
  Prefs().SetInt("isAppStarted", 1);
  Prefs().Save();
  return true;
}

void GlobalVariables::SetTackaForArabian(std::string& text) {
  for (int moved = 0; moved < 3 && !text.empty() && (text.front() == '.' || text.front() == '!'); ++moved) {
    text.erase(0, 1);
    text.push_back('.');
  }
}

std::string GlobalVariables::GetFireBaseTopic() {
  constexpr std::string_view kDefaultTopic = "Quillam_gp_usa";
  // The setter takes any text, the empty one too, so whatever text it wrote
  // is read back as it is; only a value of another kind falls back.
  const auto value = Prefs().Get(kFireBaseTopicKey);
  if (!value) return std::string(kDefaultTopic);
  if (const auto* topic = std::get_if<std::string>(&*value)) {
    WarnIfInvalidUtf8(kFireBaseTopicKey, *topic);
    return *topic;
  }
  Log().Error("GlobalVariables: the stored \"" + std::string(kFireBaseTopicKey) + "\" is not a text; \"" +
              std::string(kDefaultTopic) + "\" is used");
  return std::string(kDefaultTopic);
}

void GlobalVariables::SetFireBaseTopic(std::string_view topic) {
  Prefs().SetString(kFireBaseTopicKey, topic);
  Prefs().Save();
}

void GlobalVariables::SetDeveloperAccessName(std::string name) {
  developerAccessName_ = std::move(name);
  UpdateDeveloperSwitch();
}

void GlobalVariables::SetDeveloperSwitch(std::function<void(bool)> hook) {
  developerSwitch_ = std::move(hook);
  UpdateDeveloperSwitch();
}

void GlobalVariables::UpdateDeveloperSwitch() {
  if (developerSwitch_) developerSwitch_(!developerAccessName_.empty() && strMyName == developerAccessName_);
}

}  // namespace game

// The player's profile (name, outfit, hairstyle, language), the first-start
// flag, and the small settings the engine and the scenes hand in.
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// A code is accepted when it occurs anywhere in this text.
constexpr std::string_view kLanguageList = "_usa_eng_srb_ru_fr_de_es_pt_ita_tr_pl_el_hols_br_ar_ir";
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
  // The empty code occurs in any text but names no folder.
  return !language.empty() && kLanguageList.find(language) != std::string_view::npos;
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
  if (const auto* topic = std::get_if<std::string>(&*value)) return *topic;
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

/*
 * Ties positions in a language file to fields of InterfaceTexts through one constant table of
 * names and member pointers. Reading by index and searching by name use the same rows, so the two
 * views agree. A row's index is its meaning: adding or removing one in the middle shifts each
 * later text to another child of the file.
 */
#include "localisation/InterfaceTexts.h"

#include <array>

namespace game {

namespace {

using T = InterfaceTexts;

// In the order of the language file's children.
constexpr std::array<TextKey, kLanguageFileTexts> kKeys{{
    {"soundOn", &T::soundOn},
    {"soundOff", &T::soundOff},
    {"languages", &T::languages},
    {"rate", &T::rate},
    {"setName", &T::setName},
    {"reserved5", nullptr},
    {"reserved6", nullptr},
    {"chooseLanguage", &T::chooseLanguage},
    {"insertName", &T::insertName},
    {"end", &T::end},
    {"moreGames", &T::moreGames},
    {"watchVideo", &T::watchVideo},
    {"chapter", &T::chapter},
    {"toBeContinue", &T::toBeContinue},
    {"chapterUnlocked", &T::chapterUnlocked},
    {"garnet", &T::garnet},
    {"bramble", &T::bramble},
    {"updatePopUp", &T::updatePopUp},
    {"reserved18", nullptr},
    {"completPrevious", &T::completPrevious},
    {"orchid", &T::orchid},
    {"lantern", &T::lantern},
    {"harbor", &T::harbor},
    {"marquee", &T::marquee},
    {"driftwood", &T::driftwood},
    {"adsQuestion", &T::adsQuestion},
    {"yesContinue", &T::yesContinue},
    {"noExit", &T::noExit},
    {"noInternet", &T::noInternet},
    {"exit", &T::exit},
    {"adQuestion", &T::adQuestion},
    {"adAnswer1", &T::adAnswer1},
    {"adAnswer2", &T::adAnswer2},
    {"adDownload", &T::adDownload},
    {"bugFixed", &T::bugFixed},
    {"reportProblem", &T::reportProblem},
    {"play", &T::play},
    {"changeLang", &T::changeLang},
    {"autoUpdate", &T::autoUpdate},
    {"clearCache", &T::clearCache},
    {"manualUpdate", &T::manualUpdate},
    {"missingUpdate", &T::missingUpdate},
    {"newChapter", &T::newChapter},
    {"reserved43", nullptr},
    {"reserved44", nullptr},
    {"reserved45", nullptr},
    {"reserved46", nullptr},
    {"reserved47", nullptr},
    {"reserved48", nullptr},
    {"unlockItem", &T::unlockItem},
    {"reserved50", nullptr},
    {"reserved51", nullptr},
    {"freeIn", &T::freeIn},
    {"days", &T::days},
    {"serverError", &T::serverError},
    {"reserved55", nullptr},
    {"startAdLine1", &T::startAdLine1},
    {"startAdLine2", &T::startAdLine2},
    {"startAdChoice1", &T::startAdChoice1},
    {"startAdChoice2", &T::startAdChoice2},
}};

}  // namespace

// The view points into the constant table, so it stays valid for the whole run and may be kept.
std::span<const TextKey> TextKeys() { return kKeys; }

// Compares whole names, case included, row by row. Reserved rows can be found too: "reserved5"
// returns a row whose field is nullptr, so a caller has to test field as well as the returned
// pointer before applying it to an InterfaceTexts.
const TextKey* FindTextKey(std::string_view name) {
  for (const TextKey& key : kKeys)
    if (key.name == name) return &key;
  return nullptr;
}

}  // namespace game

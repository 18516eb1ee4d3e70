/*
 * Prepares texts for display according to the current language's direction. Single texts are
 * shaped as a whole, while joined parts are only put in order, so they must be shaped beforehand.
 * The waiting text is returned unshaped and has to go through ShapeForDisplay.
 */
#include "localisation/DisplayText.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "localisation/LanguageManager.h"
#include "platform/rtl/RightToLeft.h"

namespace game {

namespace {

// One row per shipped language; the words a player of that language reads
// on a chapter that waits for a trusted clock.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kWaitingForConnection{{
    {"_usa", "Waiting for the connection…"},
    {"_eng", "Waiting for the connection…"},
    {"_srb", "Чека се веза…"},
    {"_ru", "Ожидание подключения…"},
    {"_fr", "En attente de connexion…"},
    {"_de", "Warte auf Verbindung…"},
    {"_es", "Esperando la conexión…"},
    {"_pt", "À espera de ligação…"},
    {"_ita", "In attesa di connessione…"},
    {"_tr", "Bağlantı bekleniyor…"},
    {"_pl", "Oczekiwanie na połączenie…"},
    {"_el", "Αναμονή σύνδεσης…"},
    {"_hols", "Wachten op verbinding…"},
    {"_br", "Aguardando a conexão…"},
    {"_ar", "في انتظار الاتصال…"},
    {"_ir", "در انتظار اتصال…"},
}};

}  // namespace

std::string ShapeForDisplay(std::string_view logicalText) {
  if (!LanguageManager::IsRightToLeft()) return std::string(logicalText);
  return platform::ShapeRightToLeft(logicalText);
}

std::string JoinForDisplay(std::initializer_list<std::string_view> parts) {
  std::vector<std::string_view> ordered(parts);
  // Drawing runs from the left, so the part read first must come last: a shaped word and "3"
  // become "3", a space, then the word.
  if (LanguageManager::IsRightToLeft()) std::reverse(ordered.begin(), ordered.end());
  std::string joined;
  for (std::string_view part : ordered) {
    // Skipped so that an empty part leaves no doubled or trailing space.
    if (part.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

std::string_view WaitingForConnectionText(std::string_view suffix) {
  for (const auto& [language, text] : kWaitingForConnection)
    if (language == suffix) return text;
  // An unknown suffix gets the first row, so that row must stay English.
  return kWaitingForConnection.front().second;
}

}  // namespace game

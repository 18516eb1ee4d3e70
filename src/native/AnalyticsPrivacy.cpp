#include "native/AnalyticsPrivacy.h"

#include <cctype>

namespace game {

namespace {
// Letters, digits and any byte of a multi-byte character belong to a word.
bool WordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u);
}
}  // namespace

std::string WithoutPlayerName(std::string_view event, std::string_view playerName) {
  // An empty name would match without moving the scan on, so the loop below would never end.
  if (playerName.empty()) return std::string(event);
  std::string out;
  std::size_t at = 0;
  while (at < event.size()) {
    const auto found = event.find(playerName, at);
    if (found == std::string_view::npos) break;
    const std::size_t end = found + playerName.size();
    // For the name "Ana", "win_Ana_3" becomes "win_(name)_3", while "Anabel" is left alone.
    const bool startsToken = found == 0 || !WordByte(event[found - 1]) || !WordByte(playerName.front());
    const bool endsToken = end == event.size() || !WordByte(event[end]) || !WordByte(playerName.back());
    out.append(event.substr(at, found - at));
    if (startsToken && endsToken) {
      out.append(kNameStandIn);
    } else {
      out.append(event.substr(found, playerName.size()));
    }
    at = end;
  }
  out.append(event.substr(at));
  return out;
}

}  // namespace game

/*
 * Compares two scenes item by item and words the first mismatch for an author: type first, then
 * answers, then records, and the item counts only once the shared items agree.
 */
#include "devtools/check/SceneShape.h"

namespace devtools {

namespace {

std::string Joined(const std::vector<std::string>& texts) {
  if (texts.empty()) return "none";
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

}  // namespace

std::string ShapeDifference(const SceneShape& base, const SceneShape& translated, int& line) {
  line = 0;
  for (std::size_t i = 0; i < base.size() && i < translated.size(); ++i) {
    const ItemShape& b = base[i];
    const ItemShape& t = translated[i];
    // Set before the checks so that the returns below carry this item's line. When the scenes
    // agree it keeps the last compared line, so only the empty result tells agreement.
    line = t.line;
    const std::string item = "item " + std::to_string(i);
    if (b.type != t.type) return item + " is " + t.type + " where \"_usa\" has " + b.type;
    if (b.idResponses.size() != t.idResponses.size())
      return item + " has " + std::to_string(t.idResponses.size()) + " answers where \"_usa\" has " +
             std::to_string(b.idResponses.size());
    // Indexing t with b's positions relies on the equal counts checked just above.
    for (std::size_t a = 0; a < b.idResponses.size(); ++a)
      if (b.idResponses[a] != t.idResponses[a])
        return item + ", answer " + std::to_string(a) + " leads to reply " + std::to_string(t.idResponses[a]) +
               " where \"_usa\" leads to reply " + std::to_string(b.idResponses[a]);
    if (b.records != t.records)
      return item + " writes the records " + Joined(t.records) + " where \"_usa\" writes " + Joined(b.records);
  }
  if (base.size() != translated.size()) {
    // With 5 base items and 3 translated ones, this is the line of translated item 2, the last one
    // there is.
    line = translated.empty() ? 0 : translated.back().line;
    return "the scene has " + std::to_string(translated.size()) + " items where \"_usa\" has " +
           std::to_string(base.size());
  }
  return {};
}

}  // namespace devtools

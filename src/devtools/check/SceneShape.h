#pragma once
// What the translations of a scene must share with its "_usa" file: the
// items in order with their types, the answers of each choice with their
// reply positions, and the branch records every item writes.

#include <string>
#include <vector>

namespace devtools {

struct ItemShape {
  int line = 0;  // of the item's element
  std::string type;
  std::vector<int> idResponses;      // one per answer
  std::vector<std::string> records;  // "NextScene 40a", in the order written in the file
};

using SceneShape = std::vector<ItemShape>;

// The first difference of translated from base, or "" when they agree;
// line is set to the translated file's line of that difference.
std::string ShapeDifference(const SceneShape& base, const SceneShape& translated, int& line);

}  // namespace devtools

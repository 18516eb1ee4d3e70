#pragma once
// The file "storygame prefs import" reads: one JSON object of keys and
// values, as "prefs list" prints it. A number written with a fraction or an
// exponent is a float, another number an integer, a string a text. Anything
// else, an integer beyond 32 bits, a float beyond the float range or a key
// given twice refuses the whole file.
//
// Needs nothing of the store but its value type, so the fuzz target builds
// it alone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace app {

struct PrefsImport {
  std::vector<engine::PreferenceEntry> entries;  // in file order; empty on failure
  std::string error;                             // empty when the file can be imported
  bool ok() const { return error.empty(); }
};

PrefsImport ParsePrefsImport(std::string_view json);

}  // namespace app

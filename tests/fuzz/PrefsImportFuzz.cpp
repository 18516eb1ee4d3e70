// A "prefs import" file: any bytes. What is accepted must come back the same
// when printed the way "prefs list" prints it and imported again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/JsonValues.h"
#include "app/PrefsImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::PrefsImport parsed = app::ParsePrefsImport(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok()) return 0;
  nlohmann::ordered_json listed = nlohmann::ordered_json::object();
  for (const auto& entry : parsed.entries) listed[entry.key] = app::JsonOf(entry.value);
  const app::PrefsImport again = app::ParsePrefsImport(app::PrintedJson(listed));
  if (!again.ok() || again.entries != parsed.entries) std::abort();
  return 0;
}

// storygame prefs: read and edit a preference store the way a tester would.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/text/Numbers.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: storygame prefs --prefs FILE list | get KEY | set KEY VALUE --int|--float|--text | "
    "delete KEY | clear | import JSONFILE";

int Fail(const std::string& message) { return ReportFailure("prefs", message); }

int Usage(const std::string& message) { return ReportUsage("prefs", kUsage, message); }

std::string PlainValue(const engine::PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return JsonOf(value).dump();
}

// Checks every entry first so that a bad file imports nothing.
int Import(engine::PreferenceStore& store, const std::string& file) {
  std::ifstream stream(file);
  if (!stream) return Fail("cannot open \"" + file + "\"");
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(stream);
  } catch (const nlohmann::json::parse_error& error) {
    return Fail("\"" + file + "\" is not JSON: " + error.what());
  }
  if (!document.is_object()) return Fail("\"" + file + "\" must hold one JSON object of keys and values");
  std::vector<engine::PreferenceEntry> entries;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_float()) {
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return Fail("key \"" + key + "\": " + value.dump() + " does not fit a float");
      entries.push_back({key, static_cast<float>(number)});
    } else if (value.is_number_integer()) {
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                            : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
      if (!fits) return Fail("key \"" + key + "\": " + value.dump() + " does not fit a 32-bit integer");
      entries.push_back({key, static_cast<std::int32_t>(value.get<std::int64_t>())});
    } else if (value.is_string()) {
      entries.push_back({key, value.get<std::string>()});
    } else {
      return Fail("key \"" + key + "\": " + std::string(value.type_name()) +
                  " values cannot be stored (numbers and strings only)");
    }
  }
  for (const auto& entry : entries) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(entry.key, value);
          else if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
          else store.SetString(entry.key, value);
        },
        entry.value);
  }
  if (!store.Save()) return Fail("could not save \"" + store.Path().string() + "\"");
  std::cout << "imported " << entries.size() << " keys\n";
  return 0;
}

}  // namespace

int PrefsCommand(const std::vector<std::string>& words) {
  Arguments arguments;
  if (!arguments.Parse(words, {"--prefs"}, {"--int", "--float", "--text"})) return Usage(arguments.Error());
  const auto prefsFile = arguments.Value("--prefs");
  if (!prefsFile) return Usage("--prefs FILE is required");
  const auto& rest = arguments.Words();
  if (rest.empty()) return Usage("say what to do");

  const std::string& verb = rest[0];
  const auto expect = [&](std::size_t count) { return rest.size() == count + 1; };
  const int kinds = arguments.Has("--int") + arguments.Has("--float") + arguments.Has("--text");
  if (verb != "set" && kinds > 0) return Usage("--int, --float and --text go with set only");

  engine::Log log;
  log.AddSink(std::make_shared<engine::TerminalLogSink>());
  auto store = engine::PreferenceStore::OpenFile(*prefsFile, log);
  if (!store) return Fail("cannot open the preference store \"" + *prefsFile + "\"");

  if (verb == "list") {
    if (!expect(0)) return Usage("list takes no further words");
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& entry : store->Entries()) all[entry.key] = JsonOf(entry.value);
    std::cout << all.dump(2) << '\n';
    return 0;
  }
  if (verb == "get") {
    if (!expect(1)) return Usage("get takes one KEY");
    const auto value = store->Get(rest[1]);
    if (!value) return Fail("no key \"" + rest[1] + "\"");
    std::cout << PlainValue(*value) << '\n';
    return 0;
  }
  if (verb == "set") {
    if (!expect(2)) return Usage("set takes KEY VALUE");
    if (kinds != 1) return Usage("set needs exactly one of --int, --float, --text");
    const std::string& key = rest[1];
    const std::string& text = rest[2];
    if (arguments.Has("--int")) {
      const auto value = platform::ParseInt32(text);
      if (!value) return Fail("\"" + text + "\" is not a 32-bit decimal integer");
      store->SetInt(key, *value);
    } else if (arguments.Has("--float")) {
      const auto value = platform::ParseFloat(text);
      if (!value) return Fail("\"" + text + "\" is not a number");
      store->SetFloat(key, *value);
    } else {
      store->SetString(key, text);
    }
    if (!store->Save()) return Fail("could not save \"" + *prefsFile + "\"");
    return 0;
  }
  if (verb == "delete") {
    if (!expect(1)) return Usage("delete takes one KEY");
    if (!store->HasKey(rest[1])) {
      std::cerr << "storygame prefs: no key \"" << rest[1] << "\"; nothing deleted\n";
      return 0;
    }
    store->DeleteKey(rest[1]);
    if (!store->Save()) return Fail("could not save \"" + *prefsFile + "\"");
    return 0;
  }
  if (verb == "clear") {
    if (!expect(0)) return Usage("clear takes no further words");
    store->DeleteAll();
    if (!store->Save()) return Fail("could not save \"" + *prefsFile + "\"");
    return 0;
  }
  if (verb == "import") {
    if (!expect(1)) return Usage("import takes one JSONFILE");
    return Import(*store, rest[1]);
  }
  return Usage("unknown action \"" + verb + "\"");
}

}  // namespace app

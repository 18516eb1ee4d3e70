// storygame prefs: read and edit a preference store the way a tester would.

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "app/PrefsImport.h"
#include "app/StoreOpening.h"
#include "app/TextFile.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf8.h"

namespace app {

// The second column of an action is more than help text: WordsAfter counts its spaces, so "KEY
// VALUE" is what makes set demand two words. A new action also needs its own branch in Apply, or
// it falls through to the save there.
const CommandSyntax& PrefsSyntax() {
  static const CommandSyntax syntax{
      "prefs",
      "--prefs FILE ACTION [WORDS...]",
      "read and edit a preference store, for testers",
      {
          {"list", "", "print every key and its value as one JSON object"},
          {"get", "KEY", "print the value of KEY (texts as they are)"},
          {"set", "KEY VALUE", "store VALUE under KEY as --int, --float or --text, and save"},
          {"delete", "KEY", "remove KEY and save"},
          {"clear", "", "remove every key and save"},
          {"import", "JSONFILE", "store every key of a JSON object like the one list prints, and save"},
      },
      {
          {"--prefs", "FILE", "the preference store (required); its folder must exist"},
          {"--int", "", "set: the value is a 32-bit decimal integer"},
          {"--float", "", "set: the value is a number, kept as a float"},
          {"--text", "", "set: the value is a UTF-8 text"},
      },
  };
  return syntax;
}

namespace {

// For a store or an import file that fails; a wrong command line goes through Usage instead.
int Fail(const std::string& message) { return ReportFailure(PrefsSyntax(), message); }

int Usage(const std::string& message) { return ReportUsage(PrefsSyntax(), message); }

// Keys and texts that are not UTF-8 print with U+FFFD; the tester is told
// that what they see is not what is stored.
void WarnIfNotUtf8(const engine::PreferenceEntry& entry) {
  const auto* text = std::get_if<std::string>(&entry.value);
  // text is null when the value is a number, and then the key alone decides.
  if (platform::IsValidUtf8(entry.key) && (!text || platform::IsValidUtf8(*text))) return;
  // JsonText has already replaced the bad bytes, so dump, which throws on invalid UTF-8 by
  // default, can quote and escape the key here. The warning goes to standard error and leaves the
  // JSON on standard output intact.
  std::cerr << "storygame prefs: key " << JsonText(entry.key).dump()
            << " holds bytes that are not UTF-8; they are printed as U+FFFD\n";
}

// Texts come out without quotes or escapes. Numbers take the same way through JsonOf as in list,
// so 0.3F prints as 0.3 in both.
std::string PlainValue(const engine::PreferenceValue& value) {
  const nlohmann::ordered_json printed = JsonOf(value);
  return printed.is_string() ? printed.get<std::string>() : printed.dump();
}

// What the command line asks for, checked whole before the store is opened,
// so that a wrong word leaves no file behind.
struct Request {
  std::string verb;
  std::string key;                               // or the file, for import
  std::vector<engine::PreferenceEntry> toStore;  // set: one entry; import: every entry
};

// The caller must have checked that exactly one kind is given: --text is not tested by name but is
// what remains after --int and --float. error is set only when nothing is returned.
std::optional<engine::PreferenceValue> ValueToSet(const Arguments& arguments, const std::string& text,
                                                  std::string& error) {
  if (arguments.Has("--int")) {
    if (const auto value = platform::ParseInt32(text)) return *value;
    error = "\"" + text + "\" is not a 32-bit decimal integer";
  } else if (arguments.Has("--float")) {
    if (const auto value = platform::ParseFloat(text)) return *value;
    error = "\"" + text + "\" is not a number";
  } else if (platform::IsValidUtf8(text)) {
    return text;
  } else {
    error = "the text is not UTF-8 (the game could not show it)";
  }
  return std::nullopt;
}

// "KEY VALUE" is two words.
std::size_t WordsAfter(const ActionSyntax& action) {
  if (action.arguments.empty()) return 0;
  // Counts the spaces between words: "KEY" has none and gives 1, "KEY VALUE" has one and gives 2.
  // The words in the table must therefore be parted by single spaces.
  return static_cast<std::size_t>(std::count(action.arguments.begin(), action.arguments.end(), ' ')) + 1;
}

// These two return from Apply before it reaches Save, which is why PrefsCommand lets them run on a
// read-only store.
bool IsReading(const std::string& verb) { return verb == "list" || verb == "get"; }

int Apply(engine::PreferenceStore& store, const Request& request) {
  const std::string& verb = request.verb;
  if (verb == "list") {
    // Made an object at once, so that an empty store prints {} and not null.
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& entry : store.Entries()) {
      WarnIfNotUtf8(entry);
      all[JsonText(entry.key).get<std::string>()] = JsonOf(entry.value);
    }
    std::cout << PrintedJson(all) << '\n';
    return kExitDone;
  }
  if (verb == "get") {
    const auto value = store.Get(request.key);
    // A missing key is a failure for get, while delete below reports it and still ends as done.
    if (!value) return Fail("no key \"" + request.key + "\"");
    WarnIfNotUtf8({request.key, *value});
    std::cout << PlainValue(*value) << '\n';
    return kExitDone;
  }
  // Returns before Save, so a delete that finds nothing does not write the store.
  if (verb == "delete" && !store.HasKey(request.key)) {
    std::cerr << "storygame prefs: no key \"" << request.key << "\"; nothing deleted\n";
    return kExitDone;
  }
  if (verb == "delete") store.DeleteKey(request.key);
  if (verb == "clear") store.DeleteAll();
  // toStore is empty for delete and clear, so this loop does work only for set and import.
  for (const auto& entry : request.toStore) StoreEntry(store, entry);
  if (!store.Save()) return Fail("could not save \"" + store.Path().string() + "\"; nothing was changed");
  // The count is one of distinct keys, since the import parser refuses a file that gives a key
  // twice.
  if (verb == "import") std::cout << "imported " << request.toStore.size() << " keys\n";
  return kExitDone;
}

}  // namespace

int PrefsCommand(const std::vector<std::string>& words) {
  Arguments arguments;
  if (!arguments.Parse(words, PrefsSyntax())) return Usage(arguments.Error());
  // Answered before --prefs is required, so help can be had without naming a store.
  if (arguments.HelpAsked()) return PrintHelp(PrefsSyntax());
  const auto prefsFile = arguments.Value("--prefs");
  if (!prefsFile) return Usage("--prefs FILE is required");
  const auto& rest = arguments.Words();
  if (rest.empty()) return Usage("say what to do");

  Request request{rest[0], {}, {}};
  const auto& actions = PrefsSyntax().actions;
  const auto action =
      std::find_if(actions.begin(), actions.end(), [&](const ActionSyntax& a) { return a.word == request.verb; });
  if (action == actions.end()) return Usage("unknown action \"" + request.verb + "\"");
  const std::size_t wanted = WordsAfter(*action);
  // rest also holds the action word, hence the 1: set wants 2 and needs 3 words. Past this check
  // rest[1] and rest[2] exist wherever the code below reads them.
  if (rest.size() != wanted + 1)
    return Usage(request.verb + (wanted == 0 ? " takes no further words" : " takes " + action->arguments));
  // Each flag adds 0 or 1, so --int with --text gives 2, which set refuses below.
  const int kinds = arguments.Has("--int") + arguments.Has("--float") + arguments.Has("--text");
  if (request.verb != "set" && kinds > 0) return Usage("--int, --float and --text go with set only");
  if (wanted > 0) request.key = rest[1];

  if (request.verb == "set") {
    if (kinds != 1) return Usage("set needs exactly one of --int, --float, --text");
    // Checked for set only: get and delete accept a key with such bytes, so one already in a store
    // can still be read or removed.
    if (!platform::IsValidUtf8(request.key)) return Usage("the key is not UTF-8");
    std::string error;
    auto value = ValueToSet(arguments, rest[2], error);
    if (!value) return Usage(error);
    request.toStore.push_back({request.key, std::move(*value)});
  } else if (request.verb == "import") {
    const TextFileRead file = ReadTextFile(request.key);
    if (!file.ok()) return Fail("cannot read \"" + request.key + "\": " + file.error + "; nothing was imported");
    PrefsImport parsed = ParsePrefsImport(file.text);
    if (!parsed.ok()) return Fail("\"" + request.key + "\": " + parsed.error + "; nothing was imported");
    // Reached only when the whole file parsed, so an import never stores part of a refused file.
    request.toStore = std::move(parsed.entries);
  }

  engine::Log log;
  OpenedStore opened = OpenNamedStore(*prefsFile, log);
  engine::PreferenceStore& store = *opened.store;
  // A store that cannot be saved still lists and gets when its file was read.
  if (!store.Problem().empty() && !(IsReading(request.verb) && store.IsReadOnly())) return Fail(store.Problem());
  PrintLines(opened.openingLines);
  // Added after the store is open, so lines logged during the opening do not reach the terminal
  // through this sink; warnings and errors logged while Apply runs do.
  log.AddSink(std::make_shared<engine::TerminalLogSink>(engine::LogLevel::Warning));
  return Apply(store, request);
}

}  // namespace app

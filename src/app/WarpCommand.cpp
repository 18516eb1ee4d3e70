// storygame warp: moves a saved game to a scene along a decision path that
// really reaches it, writing that path's branch records and finished marks
// with the reading position. The store is changed only once a path is found.

#include <iostream>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/StoreOpening.h"
#include "devtools/StorySession.h"
#include "devtools/explore/Witness.h"
#include "devtools/saves/ReadOnlyStore.h"
#include "platform/text/Utf8.h"

namespace app {

// The function-local static is built on the first call and lives until the program ends, so main
// can keep this address in its usage list.
const CommandSyntax& WarpSyntax() {
  static const CommandSyntax syntax{
      "warp",
      "--content DIR --prefs FILE --to SCENE [--path a|b|c|d]",
      "jump a saved game to a scene along a decision path that reaches it",
      {},
      {
          {"--content", "DIR", "the content folder (required)"},
          {"--prefs", "FILE", "the preference store to change (required); a missing file is a new store"},
          {"--to", "SCENE", "the scene to jump to, by name (required)"},
          {"--path", "LETTER", "at each decision prefer the values of that letter, a to d"},
      },
  };
  return syntax;
}

// The arguments are checked before a file is touched: misuse of the command line goes to
// ReportUsage, while a folder, book or store that fails goes to ReportFailure.
int WarpCommand(const std::vector<std::string>& words) {
  const CommandSyntax& syntax = WarpSyntax();
  Arguments arguments;
  if (!arguments.Parse(words, syntax)) return ReportUsage(syntax, arguments.Error());
  if (arguments.HelpAsked()) return PrintHelp(syntax);
  if (!arguments.Words().empty()) return ReportUsage(syntax, "unexpected word \"" + arguments.Words().front() + "\"");
  const auto content = arguments.Value("--content");
  const auto file = arguments.Value("--prefs");
  const auto target = arguments.Value("--to");
  if (!content) return ReportUsage(syntax, "--content DIR is required");
  if (!file) return ReportUsage(syntax, "--prefs FILE is required");
  if (!target) return ReportUsage(syntax, "--to SCENE is required");
  std::optional<char> letter;
  if (const auto path = arguments.Value("--path")) {
    // The size test comes first, so an empty value never reaches the index. "b" passes; "", "ab"
    // and "e" are refused.
    if (path->size() != 1 || (*path)[0] < 'a' || (*path)[0] > 'd')
      return ReportUsage(syntax, "--path takes one of the path letters a, b, c, d, not \"" + *path + "\"");
    letter = (*path)[0];
  }
  if (const std::string problem = devtools::ContentFolderProblem(*content); !problem.empty())
    return ReportFailure(syntax, problem);

  // This first look at the store does not open it for writing. A missing file is let through even
  // with a problem text, because it stands for a new store.
  const devtools::StoredKeys keys = devtools::ReadStoreReadOnly(*file);
  if (!keys.problem.empty() && !keys.missing) return ReportFailure(syntax, keys.problem);

  devtools::WitnessSearch search;
  {
    // The block ends the session before the store is opened for writing. The search result is
    // declared outside it because the write and the printout still need it.
    devtools::StorySession session(*content, keys.entries);
    session.ReadBook();
    if (!session.BookErrors().empty())
      return ReportFailure(syntax, "the book does not read: " + session.BookErrors().front());
    search = devtools::FindWitness(session.Errors(), *target, letter);
  }
  // The ending of the reason text decides between a usage error and a failure, so rewording that
  // message in the search also changes which report is given here.
  if (!search.witness) {
    // A name that is not in the book is a word of the command line, like run --scene.
    if (search.reason.ends_with("is not a scene of the book")) return ReportUsage(syntax, search.reason);
    return ReportFailure(syntax, search.reason);
  }

  // Declared before the opened store so that it is destroyed after it.
  engine::Log log;
  OpenedStore opened = OpenNamedStore(*file, log);
  if (!opened.store->Problem().empty()) return ReportFailure(syntax, opened.store->Problem());
  std::string problem;
  if (!devtools::ApplyWitness(*opened.store, *search.witness, problem)) return ReportFailure(syntax, problem);

  const devtools::Witness& w = *search.witness;
  std::cout << "warped to " << w.scene << " (chapter position " << w.position.chapter << ", scene position "
            << w.position.scene << ") along " << (w.path.empty() ? std::string("no decision") : w.path) << '\n';
  for (const auto& entry : w.writes) {
    std::cout << "  " << platform::ReplaceInvalidUtf8(entry.key) << " = ";
    // The value is a text, a 32-bit integer or a float. The last branch assumes the float: a
    // further kind of value would make std::get throw there, after the store has already been
    // changed.
    if (const auto* text = std::get_if<std::string>(&entry.value)) std::cout << platform::ReplaceInvalidUtf8(*text);
    else if (const auto* number = std::get_if<std::int32_t>(&entry.value)) std::cout << *number;
    else std::cout << std::get<float>(entry.value);
    std::cout << '\n';
  }
  return kExitDone;
}

}  // namespace app

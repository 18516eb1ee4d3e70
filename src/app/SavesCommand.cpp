// storygame saves: replays stored progress against a content version and
// says, store by store, whether the saved position, chapter states and
// branch records still lead to a playable scene. Stores are only read.

#include <iostream>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "devtools/StorySession.h"
#include "devtools/saves/ReadOnlyStore.h"
#include "devtools/saves/SaveReplay.h"
#include "platform/text/Utf8.h"

namespace app {

const CommandSyntax& SavesSyntax() {
  static const CommandSyntax syntax{
      "saves",
      "--content DIR --prefs FILE [FILE...]",
      "replay stored progress against the content: does each saved game still lead to a playable scene",
      {},
      {
          {"--content", "DIR", "the content folder (required)"},
          {"--prefs", "FILE", "a preference store to replay (required); the words after it are more stores; only read"},
      },
  };
  return syntax;
}

int SavesCommand(const std::vector<std::string>& words) {
  const CommandSyntax& syntax = SavesSyntax();
  Arguments arguments;
  if (!arguments.Parse(words, syntax)) return ReportUsage(syntax, arguments.Error());
  if (arguments.HelpAsked()) return PrintHelp(syntax);
  const auto content = arguments.Value("--content");
  if (!content) return ReportUsage(syntax, "--content DIR is required");
  const auto first = arguments.Value("--prefs");
  if (!first) return ReportUsage(syntax, "--prefs FILE is required");
  // The order of the command line is the order of the reports: the value of --prefs first, then
  // the plain words.
  std::vector<std::string> stores{*first};
  for (const std::string& word : arguments.Words()) stores.push_back(word);

  if (const std::string problem = devtools::ContentFolderProblem(*content); !problem.empty())
    return ReportFailure(syntax, problem);
  {
    // A book that does not read would spoil the replay of every store alike, so it ends the
    // command once, here. The block destroys the probe session before the first store is replayed.
    devtools::StorySession probe(*content);
    probe.ReadBook();
    if (!probe.BookErrors().empty())
      return ReportFailure(syntax, "the book does not read: " + probe.BookErrors().front());
  }

  // A failure is remembered here while the loop goes on. With three stores of which the second
  // cannot be read, the first and third still get their reports, and the command returns
  // kExitFailed.
  int exit = kExitDone;
  for (const std::string& file : stores) {
    const devtools::StoredKeys keys = devtools::ReadStoreReadOnly(file);
    if (!keys.problem.empty()) {
      ReportFailure(syntax, keys.problem);
      exit = kExitFailed;
      continue;
    }
    const devtools::SaveReport report = devtools::ReplaySave(*content, keys.entries);
    // File names and stored values can hold bytes that are not UTF-8, so they are cleaned up
    // before they reach the terminal.
    std::cout << platform::ReplaceInvalidUtf8(file) << ": at " << platform::ReplaceInvalidUtf8(report.position) << ": ";
    // The end of the story is tested before playable, so a finished game is reported as over
    // whatever the playable flag says.
    if (report.atEnd) std::cout << "the story is over\n";
    else if (report.playable) std::cout << "playable\n";
    else std::cout << "not playable\n";
    if (report.playthroughs > 0)
      std::cout << "  from there: " << report.playthroughs << (report.playthroughs == 1 ? " playthrough, " : " playthroughs, ") << report.completed
                << " to the end of the story\n";
    for (const std::string& finding : report.findings)
      std::cout << "  " << platform::ReplaceInvalidUtf8(finding) << '\n';
    // Findings can fail the command even when the position itself was reported as playable.
    if (!report.Clean()) exit = kExitFailed;
  }
  return exit;
}

}  // namespace app

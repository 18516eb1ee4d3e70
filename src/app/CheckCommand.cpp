// storygame check: reads the whole content as the game does and reports,
// file and line first, everything that would go wrong in play.

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "devtools/StorySession.h"
#include "devtools/check/ContentChecker.h"
#include "platform/text/Utf8.h"

namespace app {

// Built on the first call and kept for the whole run, so the returned reference stays valid. An
// empty second field, as in "--json", marks an option without a value.
const CommandSyntax& CheckSyntax() {
  static const CommandSyntax syntax{
      "check",
      "--content DIR [--json]",
      "read the whole content as the game does and report what would go wrong, file and line first",
      {},
      {
          {"--content", "DIR", "the content folder (required)"},
          {"--json", "", "print the findings as one JSON array"},
      },
  };
  return syntax;
}

int CheckCommand(const std::vector<std::string>& words) {
  const CommandSyntax& syntax = CheckSyntax();
  Arguments arguments;
  if (!arguments.Parse(words, syntax)) return ReportUsage(syntax, arguments.Error());
  // Comes before the checks for required options, so that "check --help" works without --content.
  if (arguments.HelpAsked()) return PrintHelp(syntax);
  if (!arguments.Words().empty()) return ReportUsage(syntax, "unexpected word \"" + arguments.Words().front() + "\"");
  const auto content = arguments.Value("--content");
  if (!content) return ReportUsage(syntax, "--content DIR is required");
  // An empty string means the folder can be used. A problem here ends with exit code 1, not 2,
  // since the command line itself was well formed.
  if (const std::string problem = devtools::ContentFolderProblem(*content); !problem.empty())
    return ReportFailure(syntax, problem);

  const std::vector<devtools::Finding> findings = devtools::CheckContent(*content);
  const std::filesystem::path root(*content);
  // Findings name files relative to the content folder; joining them to the root as it was given
  // makes the printed paths usable from the caller's directory.
  auto fileOf = [&](const devtools::Finding& f) { return (root / f.file).generic_string(); };
  if (arguments.Has("--json")) {
    // Made an array explicitly so that a run without findings prints [] and not null. The ordered
    // type keeps the keys as written: file, line, kind, message.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& f : findings)
      list.push_back({{"file", JsonText(fileOf(f))}, {"line", f.line}, {"kind", f.kind}, {"message", JsonText(f.message)}});
    std::cout << PrintedJson(list) << '\n';
  } else {
    for (const auto& f : findings)
      std::cout << platform::ReplaceInvalidUtf8(fileOf(f)) << ':' << f.line << ": " << f.kind << ": "
                << platform::ReplaceInvalidUtf8(f.message) << '\n';
  }
  // Findings alone make the command fail, so a script can rely on the exit code without reading
  // the output.
  return findings.empty() ? kExitDone : kExitFailed;
}

}  // namespace app

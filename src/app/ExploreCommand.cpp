// storygame explore: plays every combination of decisions through the story
// core and reports what the routes reach, miss and get wrong; as text, JSON
// or a web page with each chapter's scene graph.

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "devtools/StorySession.h"
#include "devtools/explore/ExploreHtml.h"
#include "devtools/explore/Exploration.h"
#include "platform/text/Numbers.h"

namespace app {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The empty braces are the actions: explore takes options only.
const CommandSyntax& ExploreSyntax() {
  static const CommandSyntax syntax{
      "explore",
      "--content DIR [--json] [--html FILE] [--limit N]",
      "play every combination of decisions and report the routes, unreached scenes and error paths",
      {},
      {
          {"--content", "DIR", "the content folder (required); the book and its \"_usa\" scene files are read"},
          {"--json", "", "print the report as one JSON document"},
          {"--html", "FILE", "also write a web page with each chapter's scene graph to FILE"},
          {"--limit", "N", "stop after N playthroughs (default 1000000); a walk cut short is a finding"},
      },
  };
  return syntax;
}

namespace {

using json = nlohmann::ordered_json;
using devtools::Exploration;

// Scenes "A", "B" and "C" become "A > B > C"; an empty route becomes an empty string.
std::string Route(const std::vector<std::string>& scenes) {
  std::string text;
  for (const std::string& scene : scenes) text += (text.empty() ? "" : " > ") + scene;
  return text;
}

std::string Playthroughs(std::size_t n) { return std::to_string(n) + (n == 1 ? " playthrough" : " playthroughs"); }

std::string Example(const std::string& path) { return path.empty() ? "with no decision" : "e.g. " + path; }

// Why a chapter's route is not ended by a final scene; empty when it is.
std::string RouteProblem(const devtools::ChapterRoute& route) {
  std::string problem;
  // Parts are joined with "; ", so a route that fails two tests reads "ends on S3, which is not a
  // final scene; leaves the chapter unmarked as finished". With no part added the text stays
  // empty, which callers take as no problem.
  auto add = [&](const std::string& part) { problem += (problem.empty() ? "" : "; ") + part; };
  // A route can be empty, and calling back() on an empty vector is undefined, hence the "nothing"
  // branch.
  if (!route.endsOnFinalScene) add("ends on " + (route.scenes.empty() ? "nothing" : route.scenes.back()) + ", which is not a final scene");
  if (!route.earlyFinalScenes.empty()) add("passes the final scene " + Route(route.earlyFinalScenes) + " before its end");
  if (!route.finishedMarked) add("leaves the chapter unmarked as finished");
  return problem;
}

// Findings come before the routes, and a finding with nothing to tell prints no line, so a walk
// without any goes from the totals straight to "routes:".
void PrintText(const Exploration& e) {
  std::cout << Playthroughs(e.playthroughs) << ", " << e.completed << " to the end of the story; " << e.reached.size()
            << " of " << e.nodes.size() << " scenes reached\n";
  if (e.hitLimit) std::cout << "stopped at the limit of " << e.limit << " playthroughs: the walk is not complete\n";
  for (const std::string& scene : e.neverReached) std::cout << "never reached: " << scene << '\n';
  for (const auto& v : e.untakenValues) std::cout << "decision value never taken: " << v.scene << " = " << v.value << '\n';
  for (const auto& p : e.errorPaths)
    std::cout << "error path after " << p.scene << ": \"" << p.message << "\" on " << Playthroughs(p.times) << ", "
              << Example(p.examplePath) << '\n';
  for (const auto& p : e.pathProblems)
    std::cout << devtools::PathEndName(p.end) << ": " << p.scene << " on " << Playthroughs(p.times) << ", "
              << Example(p.examplePath) << " (" << Route(p.route) << ")\n";
  // RouteProblem decides here and in Json alike, so the text and the JSON document name the same
  // routes for the same reasons.
  for (const auto& chapter : e.chapters)
    for (const auto& route : chapter.routes)
      if (const std::string problem = RouteProblem(route); !problem.empty())
        std::cout << "chapter " << chapter.chapter << " not ended by a final scene: " << Route(route.scenes) << ' '
                  << problem << ", " << Example(route.examplePath) << '\n';
  for (const std::string& error : e.readErrors) std::cout << "scene file error: " << error << '\n';
  std::cout << "routes:\n";
  for (const auto& chapter : e.chapters) {
    std::cout << "  chapter " << chapter.chapter << ":\n";
    for (const auto& route : chapter.routes)
      std::cout << "    " << Route(route.scenes) << "  (" << Playthroughs(route.playthroughs) << ", "
                << Example(route.examplePath) << ")\n";
  }
}

json TextArray(const std::vector<std::string>& texts) {
  json list = json::array();
  for (const std::string& text : texts) list.push_back(JsonText(text));
  return list;
}

// Builds the same report as PrintText. The ordered JSON type keeps keys in the order they are
// inserted, so moving a row here moves it in the printed document.
json Json(const Exploration& e) {
  json untaken = json::array();
  for (const auto& v : e.untakenValues) untaken.push_back({{"scene", JsonText(v.scene)}, {"value", JsonText(v.value)}});
  json errorPaths = json::array();
  for (const auto& p : e.errorPaths)
    errorPaths.push_back({{"scene", JsonText(p.scene)},
                          {"message", JsonText(p.message)},
                          {"playthroughs", p.times},
                          {"examplePath", JsonText(p.examplePath)}});
  json stopped = json::array();
  for (const auto& p : e.pathProblems)
    stopped.push_back({{"kind", std::string(devtools::PathEndName(p.end))},
                       {"scene", JsonText(p.scene)},
                       {"playthroughs", p.times},
                       {"examplePath", JsonText(p.examplePath)},
                       {"route", TextArray(p.route)}});
  // One pass over the chapters fills both lists: every route goes under its chapter, and a route
  // with a problem is also repeated in notEnded with the reason.
  json notEnded = json::array();
  json chapters = json::array();
  for (const auto& chapter : e.chapters) {
    json routes = json::array();
    for (const auto& route : chapter.routes) {
      routes.push_back({{"scenes", TextArray(route.scenes)},
                        {"playthroughs", route.playthroughs},
                        {"examplePath", JsonText(route.examplePath)}});
      if (const std::string problem = RouteProblem(route); !problem.empty())
        notEnded.push_back({{"chapter", JsonText(chapter.chapter)},
                            {"route", TextArray(route.scenes)},
                            {"problem", JsonText(problem)},
                            {"examplePath", JsonText(route.examplePath)}});
    }
    chapters.push_back({{"chapter", JsonText(chapter.chapter)}, {"routes", routes}});
  }
  // The library turns a braced list into an object only when each element is a pair that starts
  // with a string; a row of another shape would turn the whole result into an array.
  return {{"playthroughs", e.playthroughs},
          {"completed", e.completed},
          {"limitReached", e.hitLimit},
          {"scenes", {{"total", e.nodes.size()}, {"reached", e.reached.size()}, {"neverReached", TextArray(e.neverReached)}}},
          {"untakenValues", untaken},
          {"errorPaths", errorPaths},
          {"stoppedPaths", stopped},
          {"chaptersNotEndedByAFinalScene", notEnded},
          {"readErrors", TextArray(e.readErrors)},
          {"chapters", chapters}};
}

}  // namespace

int ExploreCommand(const std::vector<std::string>& words) {
  const CommandSyntax& syntax = ExploreSyntax();
  Arguments arguments;
  if (!arguments.Parse(words, syntax)) return ReportUsage(syntax, arguments.Error());
  if (arguments.HelpAsked()) return PrintHelp(syntax);
  // With no actions in the table, a bare word has no meaning here and is refused rather than
  // ignored.
  if (!arguments.Words().empty()) return ReportUsage(syntax, "unexpected word \"" + arguments.Words().front() + "\"");
  const auto content = arguments.Value("--content");
  if (!content) return ReportUsage(syntax, "--content DIR is required");
  devtools::ExploreOptions options;
  if (const auto limit = arguments.Value("--limit")) {
    // The range test has to come before the cast: -1 turned into an unsigned size would be an
    // enormous limit. "0" is refused too, and without --limit the default in ExploreOptions
    // stands.
    const auto value = platform::ParseInt32(*limit);
    if (!value || *value < 1) return ReportUsage(syntax, "--limit takes a number of playthroughs from 1 up, not \"" + *limit + "\"");
    options.limit = static_cast<std::size_t>(*value);
  }
  // The folder is checked before the page is opened, so a mistyped --content leaves an existing
  // page file as it was.
  if (const std::string problem = devtools::ContentFolderProblem(*content); !problem.empty())
    return ReportFailure(syntax, problem);

  std::ofstream page;
  const auto htmlFile = arguments.Value("--html");
  if (htmlFile) {
    // Opened before the walk, so that a path that cannot be written is reported at once and not
    // after a long exploration. Truncating empties an existing file at this point, before the book
    // is read.
    page.open(*htmlFile, std::ios::binary | std::ios::trunc);
    if (!page) return ReportFailure(syntax, "cannot write the page to \"" + *htmlFile + "\"");
  }

  devtools::StorySession session(*content);
  session.ReadBook();
  // The walk starts only from a book that read without errors; the first error is the one shown.
  if (!session.BookErrors().empty())
    return ReportFailure(syntax, "the book does not read: " + session.BookErrors().front());
  const Exploration exploration = devtools::Explore(session.Errors(), options);

  // The report goes to standard output before the page is written, so it is still there when
  // writing the page fails.
  if (arguments.Has("--json")) std::cout << PrintedJson(Json(exploration)) << '\n';
  else PrintText(exploration);
  if (htmlFile) {
    page << devtools::ExploreHtml(exploration, "Story routes of " + *content);
    // Closing flushes what is still buffered, so a failure such as a full disk shows in the
    // stream's state only after this call; testing earlier could miss it.
    page.close();
    if (!page) return ReportFailure(syntax, "cannot write the page to \"" + *htmlFile + "\"");
  }
  // A walk that ran normally still exits with kExitFailed when the exploration is not Clean(), so
  // a script can act on the code without reading the report.
  return exploration.Clean() ? kExitDone : kExitFailed;
}

}  // namespace app

// storygame text: plays the game in a terminal. The engine runs headless with
// the game's own scenes underneath, and the text presenter (TextPresenter.h)
// prints what they show and turns the player's lines into taps. Standard
// input is read a line at a time, so a screen reader or a script can play.
//
// Checks come first, as in "storygame run": the words, the content folder,
// the language, the build list; then the log file and the preference store.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/GameSession.h"
#include "app/ProgramLog.h"
#include "app/RunBackends.h"
#include "app/RunSetup.h"
#include "app/TextPresenter.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneTree.h"
#include "platform/net/Connectivity.h"
#include "progress/GlobalVariables.h"

namespace app {

const CommandSyntax& TextSyntax() {
  static const CommandSyntax syntax{
      "text",
      "[--content DIR] [--prefs FILE] [--language SUFFIX] [--typewriter] [--offline] [--set NAME=VALUE] [--verbose]",
      "play the story in the terminal, a line at a time (also under a screen reader or from a script)",
      {},
      {
          {"--content", "DIR", "the content folder (default: the bundled one found next to the program)"},
          {"--prefs", "FILE", "the preference store (default: prefs.db in the data folder); its folder must exist"},
          {"--language", "SUFFIX", "the player's language from now on, stored as the game stores it (_usa, _ar, ...)"},
          {"--typewriter", "", "print each line as the game types it, with its delay (only on a terminal)"},
          {"--offline", "", "play offline from the start: this machine's clock stands in for the server time"},
          {"--set", "NAME=VALUE",
           "override a setting of the content's settings file, checked against its kind (docs/settings.md); repeatable",
           true},
          {"--verbose", "", "every log line on the terminal, not only errors"},
      },
  };
  return syntax;
}

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0F / 60.0F;

int Usage(const std::string& message) { return ReportUsage(TextSyntax(), message); }

int Fail(const std::string& message) { return ReportFailure(TextSyntax(), message); }

// The suffixes whose language file the content ships, for the message that refuses another.
std::string ShippedLanguages(const fs::path& content) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& file : fs::directory_iterator(content / "XML/Language", error)) {
    const std::string stem = file.path().stem().string();
    const std::string prefix = "Language";
    if (stem.rfind(prefix, 0) == 0 && game::GlobalVariables::IsKnownLanguage(stem.substr(prefix.size())))
      found.push_back(stem.substr(prefix.size()));
  }
  std::sort(found.begin(), found.end());
  std::string list;
  for (const std::string& suffix : found) list += (list.empty() ? "" : ", ") + suffix;
  return list.empty() ? "none" : list;
}

// A language the player may choose and the content has the texts of.
std::optional<std::string> LanguageProblem(const engine::ResourceLoader& resources, const fs::path& content,
                                           const std::string& suffix) {
  if (game::GlobalVariables::IsKnownLanguage(suffix) && resources.LoadText("XML/Language/Language" + suffix))
    return std::nullopt;
  return "--language \"" + suffix + "\" is not a language this content ships (it has: " + ShippedLanguages(content) +
         ")";
}

}  // namespace

int TextCommand(const std::vector<std::string>& words) {
  Arguments args;
  if (!args.Parse(words, TextSyntax())) return Usage(args.Error());
  if (args.HelpAsked()) return PrintHelp(TextSyntax());
  if (!args.Words().empty()) return Usage("unexpected word \"" + args.Words().front() + "\"");
  const std::optional<std::string> language = args.Value("--language");
  if (language && !game::GlobalVariables::IsKnownLanguage(*language))
    return Usage("--language \"" + *language + "\" is not one of the game's language suffixes (such as _usa or _ar)");

  std::string error;
  const auto overrides = SettingOverridesFrom(args.Values("--set"), error);
  if (!overrides) return Usage(error);
  const auto content = ContentFolder(args, error);
  if (!content) return Fail(error);
  engine::ResourceLoader resources(*content);
  if (!CheckSettingOverrides(resources, *overrides, error)) return Usage(error);
  if (language)
    if (auto problem = LanguageProblem(resources, *content, *language)) return Usage(*problem);
  {
    engine::Log quiet;
    engine::BuildList builds;
    const auto list = resources.LoadText("Scenes/BuildList");
    if (!list || !builds.Parse(list.value(), "Scenes/BuildList", quiet) || !builds.NameAt(0))
      return Fail("content \"" + content->string() + "\" has no usable Scenes/BuildList");
  }

  const auto dataFolder = DataFolderPath();
  const bool defaultPrefs = !args.Value("--prefs");
  fs::path prefsFile;
  if (!defaultPrefs)
    prefsFile = *args.Value("--prefs");
  else if (dataFolder)
    prefsFile = *dataFolder / "prefs.db";
  else
    return Fail("no data folder (set XDG_DATA_HOME or HOME) for the preference store; give --prefs FILE");
  // A store of its own (a test, a second player) keeps the run's files beside
  // it, in a folder that must exist: no command makes folders for a store.
  std::error_code unresolved;
  const fs::path runFolder = defaultPrefs ? *dataFolder : fs::absolute(prefsFile, unresolved).parent_path();
  if (!defaultPrefs && !fs::is_directory(runFolder, unresolved))
    return Fail("the folder of the preference store \"" + prefsFile.string() + "\" does not exist");

  // The terminal is the story's (a screen reader reads all of it): the log
  // goes to its file, and to standard error only with --verbose or when no
  // file can be had, then errors only.
  engine::Log log;
  auto early = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(early);
  std::string noFile;
  const auto logFile = AddLogFile(log, runFolder, early->Lines(), noFile);
  log.RemoveSink(early.get());
  if (args.Has("--verbose") || !logFile)
    log.AddSink(std::make_shared<engine::TerminalLogSink>(args.Has("--verbose") ? engine::LogLevel::Info
                                                                               : engine::LogLevel::Error));
  if (!logFile) std::cerr << "storygame text: no log file (" << noFile << "); errors go to the terminal\n";

  GameSessionOptions options;
  options.content = *content;
  options.prefsFile = prefsFile;
  options.createStoreFolder = defaultPrefs;
  options.dataFolder = runFolder;
  options.headless = true;
  options.offline = args.Has("--offline");
  options.settingOverrides = *overrides;
  GameSession session(log, MakeHeadlessBackend(log), options);
  if (!session.Ready()) return Fail("content \"" + content->string() + "\" has no usable Scenes/BuildList");
  // Play that could not be kept would be lost: a store in use by a window, or one that cannot be written, stops here.
  if (!session.Prefs().Problem().empty())
    return Fail(session.Prefs().Problem() + "; nothing was played (progress could not be kept)");
  // A player in a terminal plays against the real network (a headless run's is scripted).
  platform::net::SetConnectivitySource(std::make_unique<platform::net::CurlConnectivity>());
  if (language) game::GlobalVariables::SetMyLanguge(*language);

  engine::SceneTree& tree = session.Tree();
  const std::string first = *tree.Builds().NameAt(0);
  if (!tree.LoadSceneNow(first)) return Fail("scene \"" + first + "\" could not be loaded");
  session.Frame(kStep);

  TextModeOptions textOptions;
  textOptions.typewriter = args.Has("--typewriter") && isatty(STDOUT_FILENO);
  textOptions.language = language;
  textOptions.step = kStep;
  TextPresenter presenter(tree, [&session] { session.Frame(kStep); }, std::cout, textOptions);

  std::cout << TextPresenter::HelpLine() << '\n';
  if (logFile) std::cout << "The game's log is written to " << logFile->string() << '\n';
  presenter.Settle();
  std::string line;
  while (!presenter.GameQuit() && !StopSignal() && std::getline(std::cin, line))
    if (!presenter.Handle(line)) break;

  const bool saved = session.Leave();
  if (const int signal = StopSignal()) {
    std::cout << "stopped by signal " << signal << (saved ? "; progress saved\n" : "\n");
    return StopExitCode(signal);
  }
  if (!saved) return Fail("progress could not be saved: " + session.Prefs().Problem());
  std::cout << "Progress saved.\n";
  return kExitDone;
}

}  // namespace app

// storygame run: opens the game's content in the engine, headless under a
// script (docs/script.md) or in a window.
//
// Everything the command line names is checked before anything is opened
// or written: the script, the content, the scene; then the window (so a run
// without a display leaves no trace), the data folder and the log file, the
// preference store, and last the scene tree.

#include <iostream>
#include <memory>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/ProgramLog.h"
#include "app/RunBackends.h"
#include "app/RunSetup.h"
#include "app/StoryScenes.h"
#include "app/TextFile.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/ScriptDriver.h"
#include "engine/settings/Settings.h"
#include "platform/text/Numbers.h"
#include "native/NativeRun.h"
#include "native/NativeScriptLines.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"

namespace app {

const CommandSyntax& RunSyntax() {
  static const CommandSyntax syntax{
      "run",
      "[--headless --script FILE] [OPTIONS]",
      "play the story in the window, or headless under a script that stands in for the player",
      {},
      {
          {"--headless", "", "no window and no sound; needs --script"},
          {"--script", "FILE", "lines that stand in for the player (docs/script.md); frames run on the fixed step"},
          {"--content", "DIR", "the content folder (default: the bundled one found next to the program)"},
          {"--prefs", "FILE", "the preference store (default: prefs.db in the data folder); its folder must exist"},
          {"--scene", "NAME",
           "the engine scene to open (default: the first of Scenes/BuildList); a scene of the "
           "story opens with the reading position at its start"},
          {"--step", "SECONDS", "the fixed frame time under a script, above 0 and at most 1 (default 1/60)"},
          {"--every-frame", "", "headless: run every frame one by one instead of passing idle stretches in one step"},
          {"--offline", "", "play offline from the start: this machine's clock stands in for the server time"},
          {"--set", "NAME=VALUE",
           "override a setting of the content's settings file, checked against its kind (docs/settings.md); repeatable",
           true},
          {"--verbose", "", "every log line on the terminal, not only warnings and errors"},
      },
  };
  return syntax;
}

namespace {

namespace fs = std::filesystem;

int Usage(const std::string& message) { return ReportUsage(RunSyntax(), message); }

int Fail(const std::string& message) { return ReportFailure(RunSyntax(), message); }

// The script is part of the command: one that cannot be read, or that has
// errors (each printed as "script:N: ..."), is a wrong argument.
std::optional<std::vector<engine::script::Line>> ReadScript(const engine::script::ScriptDriver& driver,
                                                            const std::string& file, std::string& error) {
  const TextFileRead read = ReadTextFile(file);
  if (!read.ok()) {
    error = "cannot read the script \"" + file + "\": " + read.error;
    return std::nullopt;
  }
  auto parsed = driver.Parse(read.text, std::cerr);
  if (!parsed) error = "the script \"" + file + "\" has errors (see above)";
  return parsed;
}

using SettingOverrides = std::vector<std::pair<std::string, std::string>>;

// "--set NAME=VALUE" words as name and value; the word that is not one in error.
std::optional<SettingOverrides> SplitOverrides(const std::vector<std::string>& words, std::string& error) {
  SettingOverrides overrides;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
      error = "--set takes NAME=VALUE, given \"" + word + "\"";
      return std::nullopt;
    }
    overrides.emplace_back(word.substr(0, equals), word.substr(equals + 1));
  }
  return overrides;
}

// The overrides against the content's settings, before anything is opened: a
// name the file does not declare or a value of the wrong kind is a wrong
// argument. The file's own problems are the run's to log, once.
bool CheckOverrides(const engine::ResourceLoader& resources, const SettingOverrides& overrides, std::string& error) {
  engine::Log quiet;
  engine::Settings settings = engine::Settings::Load(resources, quiet);
  for (const auto& [name, value] : overrides) {
    if (auto problem = settings.Override(name, value)) {
      error = "--set " + name + "=...: " + *problem;
      return false;
    }
  }
  return true;
}

bool ReadBuildList(const engine::ResourceLoader& resources, engine::Log& log, engine::BuildList& builds) {
  const auto text = resources.LoadText("Scenes/BuildList");
  if (!text) {
    log.Error("SCENE: [Scenes/BuildList] build list not found: " + text.error());
    return false;
  }
  return builds.Parse(text.value(), "Scenes/BuildList", log);
}

// A window run's whole log goes to a file in the data folder; where there is
// none, to the terminal instead.
void OpenLogFile(engine::Log& log, const std::optional<fs::path>& dataFolder, const engine::MemoryLogSink& early,
                 std::shared_ptr<engine::LogSink>& terminal) {
  std::string why = "no data folder (set XDG_DATA_HOME or HOME)";
  if (dataFolder) {
    if (const auto file = AddLogFile(log, *dataFolder, early.Lines(), why)) {
      std::cerr << "storygame run: the log is written to \"" << file->string() << "\"\n";
      return;
    }
  }
  std::cerr << "storygame run: no log file (" << why << "); the whole log goes to the terminal\n";
  log.RemoveSink(terminal.get());
  terminal = std::make_shared<engine::TerminalLogSink>(engine::LogLevel::Info);
  log.AddSink(terminal);
}

}  // namespace

int RunCommand(const std::vector<std::string>& words) {
  Arguments args;
  if (!args.Parse(words, RunSyntax())) return Usage(args.Error());
  if (args.HelpAsked()) return PrintHelp(RunSyntax());
  if (!args.Words().empty()) return Usage("unexpected word \"" + args.Words().front() + "\"");
  const bool headless = args.Has("--headless");
  const bool scripted = args.Value("--script").has_value();
  if (headless && !scripted) return Usage("--headless needs --script FILE (a headless run has no player)");

  float step = 1.0F / 60.0F;
  if (auto text = args.Value("--step")) {
    const auto value = platform::ParseFloat(*text);
    if (!value || !(*value > 0 && *value <= 1))
      return Usage("--step must be a number of seconds above 0 and at most 1");
    step = *value;
  }

  std::string error;
  const auto overrides = SplitOverrides(args.Values("--set"), error);
  if (!overrides) return Usage(error);

  engine::script::ScriptDriver driver;
  game::AddNativeScriptLines(driver);
  std::vector<engine::script::Line> script;
  if (scripted) {
    auto lines = ReadScript(driver, *args.Value("--script"), error);
    if (!lines) return Usage(error);
    script = std::move(*lines);
  }

  const auto content = ContentFolder(args, error);
  if (!content) return Fail(error);

  // Until the log file opens, lines are kept here so that it gets them all;
  // a scripted run keeps them for its "expect log" lines.
  engine::Log log;
  auto early = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(early);
  std::shared_ptr<engine::LogSink> terminal =
      std::make_shared<engine::TerminalLogSink>(TerminalMinimum(args.Has("--verbose")));
  log.AddSink(terminal);

  engine::ResourceLoader resources(*content);
  if (!CheckOverrides(resources, *overrides, error)) return Usage(error);
  engine::BuildList builds;
  if (!ReadBuildList(resources, log, builds))
    return Fail("content \"" + content->string() + "\" has no usable Scenes/BuildList");
  std::string sceneName;
  bool storyScene = false;
  if (auto scene = args.Value("--scene")) {
    storyScene = BookHasScene(resources, *scene);
    if (!storyScene && builds.IndexOf(*scene) < 0)
      return Usage("scene \"" + *scene + "\" is not in the build list nor a scene of the book");
    sceneName = *scene;
  } else if (const std::string* first = builds.NameAt(0)) {
    sceneName = *first;
  } else {
    return Fail("the build list is empty");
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

  std::string noWindow;
  std::unique_ptr<Backend> backend = headless ? MakeHeadlessBackend(log) : MakeWindowBackend(log, noWindow);
  if (!backend) return Fail("cannot open a window: " + noWindow + " (run with --headless --script FILE instead)");
  if (!headless) OpenLogFile(log, dataFolder, *early, terminal);
  // A long play in the window would keep every line in memory.
  if (!scripted) log.RemoveSink(early.get());

  // The player's own store lives in the data folder, made when missing; a
  // store named on the command line must be in a folder that exists.
  auto prefs = engine::PreferenceStore::OpenFile(prefsFile, log, {.createMissingFolders = defaultPrefs});
  // A scripted run is a test: passing on a store that keeps nothing would
  // hide that. The game itself plays on in memory, as on the device.
  if (scripted && !prefs->Problem().empty()) return Fail(prefs->Problem() + "; nothing was run");

  engine::ComponentRegistry registry;
  RegisterRunComponents(registry);
  engine::SceneTree tree({log, resources, registry, prefs.get(), backend->Audio()});
  // A run on a store of its own (a test) keeps its files beside that store,
  // away from the player's data folder.
  std::error_code unresolved;
  const fs::path besideStore = fs::absolute(prefsFile, unresolved).parent_path();
  const bool ownStore = headless && !defaultPrefs;
  tree.App().persistentDataPath = ownStore || !dataFolder ? besideStore : *dataFolder;
  game::GlobalVariables::SetDataPath(tree.App().persistentDataPath);
  if (!tree.LoadBuildList()) return Fail("content \"" + content->string() + "\" has no usable Scenes/BuildList");
  // The story state works through the same log, store and content as the engine, for this run only.
  game::GlobalVariables::Attach({log, *prefs, resources});
  struct Detach {
    ~Detach() {
      game::GlobalVariables::storyBook.reset();
      game::GlobalVariables::Detach();
    }
  } detach;
  game::InstallStorySceneFiles(tree);
  // The settings, the host, the connectivity source and the URL opener of
  // this run; the host's messages are delivered after every frame.
  game::InternetManager::PlayOfflineFromStart(args.Has("--offline"));
  game::NativeRun native({tree, resources, log, tree.App().persistentDataPath, headless, *overrides,
                          scripted ? &script : nullptr});
  if (storyScene && !PrepareStoryScene(sceneName)) return Fail("scene \"" + sceneName + "\" is not in the book");
  if (!tree.LoadSceneNow(sceneName)) return Fail("scene \"" + sceneName + "\" could not be loaded");

  if (!scripted) return backend->RunWindow(tree, [&native] { native.BetweenFrames(); });

  // With a script the frames run on the fixed step, shown in the window when there is one.
  engine::script::Context context{tree, prefs.get(), early.get(), std::cout, step, {}, {}, {}};
  context.frame = [&] {
    tree.Frame(step);
    native.BetweenFrames();
    backend->AfterFrame(tree);
  };
  context.screenshot = [&](const fs::path& file) { return backend->Screenshot(tree, file); };
  context.stopRequested = [] { return StopSignal() != 0; };
  // Headless, stretches where nothing is due pass in one step; --every-frame runs them one by one.
  context.skipIdleFrames = headless && !args.Has("--every-frame");
  // The scene opens with one frame, so that Start has run before the first line.
  context.RunFrames(1);
  const int failed = driver.Run(script, context);
  if (const int signal = StopSignal()) {
    Backend::Leave(tree);
    std::cout << "run stopped by signal " << signal << "; progress saved\n";
    return StopExitCode(signal);
  }
  const bool saved = prefs->Save();
  if (failed > 0) {
    std::cout << failed << " of " << script.size() << " script lines failed\n";
    return kExitFailed;
  }
  if (!saved) return Fail("every script line held, but the preference store could not be saved (see the log above)");
  std::cout << "script passed (" << script.size() << " lines)\n";
  return kExitDone;
}

}  // namespace app

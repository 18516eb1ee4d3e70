// storygame run: opens the game's content in the engine, headless under a
// script (docs/script.md) or in a window.

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/text/Numbers.h"
#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/RunBackends.h"
#include "app/RunSetup.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/ScriptDriver.h"
#include "native/NativeScriptLines.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: storygame run [--headless] [--content DIR] [--prefs FILE] [--scene NAME] [--script FILE] "
    "[--step SECONDS] [--verbose]";

int Usage(const std::string& message) { return ReportUsage("run", kUsage, message); }

int Fail(const std::string& message) { return ReportFailure("run", message); }

}  // namespace

int RunCommand(const std::vector<std::string>& words) {
  Arguments args;
  if (!args.Parse(words, {"--content", "--prefs", "--scene", "--script", "--step"}, {"--headless", "--verbose"}))
    return Usage(args.Error());
  if (!args.Words().empty()) return Usage("unexpected word \"" + args.Words().front() + "\"");
  const bool headless = args.Has("--headless");

  float step = 1.0F / 60.0F;
  if (auto text = args.Value("--step")) {
    const auto value = platform::ParseFloat(*text);
    if (!value || !(*value > 0 && *value <= 1)) return Usage("--step must be a number of seconds above 0 and at most 1");
    step = *value;
  }

  // The script first: a broken script should not touch the preference store.
  engine::script::ScriptDriver driver;
  game::AddNativeScriptLines(driver);
  std::vector<engine::script::Line> script;
  if (auto file = args.Value("--script")) {
    std::ifstream in(*file);
    if (!in) return Usage("cannot read the script \"" + *file + "\"");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = driver.Parse(text.str(), std::cerr);
    if (!parsed) return Usage("the script \"" + *file + "\" has errors (see above)");
    script = std::move(*parsed);
  } else if (headless) {
    return Usage("--headless needs --script FILE (a headless run has no player)");
  }

  std::filesystem::path content;
  if (auto dir = args.Value("--content")) {
    content = *dir;
  } else if (auto bundled = BundledContent()) {
    content = *bundled;
  } else {
    return Usage("no bundled content folder found next to the program; give --content DIR");
  }
  std::error_code error;
  if (!std::filesystem::is_directory(content, error)) return Usage("content folder \"" + content.string() + "\" does not exist");

  const auto dataFolder = DataFolder();
  std::filesystem::path prefsFile;
  if (auto file = args.Value("--prefs")) {
    prefsFile = *file;
  } else if (dataFolder) {
    prefsFile = *dataFolder / "prefs.db";
  } else {
    return Usage("no data folder (set XDG_DATA_HOME or HOME) and no --prefs FILE");
  }

  engine::Log log;
  auto memory = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(memory);
  if (args.Has("--verbose") || !headless) log.AddSink(std::make_shared<engine::TerminalLogSink>());

  // The window is checked before anything is written, so a run without a display leaves no trace.
  std::string noWindow;
  std::unique_ptr<Backend> backend = headless ? MakeHeadlessBackend(log) : MakeWindowBackend(log, noWindow);
  if (!backend) return Fail("cannot open a window: " + noWindow + " (run with --headless --script FILE instead)");

  auto prefs = engine::PreferenceStore::OpenFile(prefsFile, log);
  if (!prefs) return Fail("cannot open the preference store \"" + prefsFile.string() + "\"");

  engine::ResourceLoader resources(content);
  engine::ComponentRegistry registry;
  RegisterRunComponents(registry);
  engine::SceneTree tree({log, resources, registry, prefs.get(), backend->Audio()});
  if (dataFolder) tree.App().persistentDataPath = *dataFolder;
  tree.App().urlOpener = [&log](const std::string& address) { log.Info("APP: open " + address); };
  if (!tree.LoadBuildList()) return Fail("content \"" + content.string() + "\" has no usable Scenes/BuildList");
  // The story state works through the same log, store and content as the engine, for this run only.
  game::GlobalVariables::Attach({log, *prefs, resources});
  struct Detach {
    ~Detach() { game::GlobalVariables::Detach(); }
  } detach;
  game::InstallStorySceneFiles(tree);

  std::string sceneName;
  if (auto scene = args.Value("--scene")) {
    if (tree.Builds().IndexOf(*scene) < 0) return Usage("scene \"" + *scene + "\" is not in the build list");
    sceneName = *scene;
  } else if (const std::string* first = tree.Builds().NameAt(0)) {
    sceneName = *first;
  } else {
    return Fail("the build list is empty");
  }
  if (!tree.LoadSceneNow(sceneName)) return Fail("scene \"" + sceneName + "\" could not be loaded");

  if (!headless && script.empty()) return backend->RunWindow(tree);

  // With a script the frames run on the fixed step, shown in the window when there is one.
  engine::script::Context context{tree, prefs.get(), memory.get(), std::cout, step, {}, {}};
  context.frame = [&] {
    tree.Frame(step);
    backend->AfterFrame(tree);
  };
  context.screenshot = [&](const std::filesystem::path& file) { return backend->Screenshot(tree, file); };
  // The scene opens with one frame, so that Start has run before the first line.
  context.RunFrames(1);
  const int failed = driver.Run(script, context);
  prefs->Save();
  if (failed > 0) {
    std::cout << failed << " of " << script.size() << " script lines failed\n";
    return 1;
  }
  std::cout << "script passed (" << script.size() << " lines)\n";
  return 0;
}

}  // namespace app

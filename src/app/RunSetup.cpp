/*
 * Works out where a run finds its content and keeps its data, and registers the component types it
 * may use. ContentFolder takes the folder given on the command line and asks BundledContent only
 * when none was given; DataFolderPath depends on the environment alone. The path lookups create
 * nothing on disk and report failure as an empty optional.
 */
#include "app/RunSetup.h"

#include <cstdlib>
#include <system_error>

#include "app/Arguments.h"
#include "chapters/ChapterRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/scene/Registry.h"
#include "playback/PlaybackRegistry.h"
#include "shell/ShellRegistry.h"

namespace app {

namespace fs = std::filesystem;

std::optional<fs::path> BundledContent() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate :
       {dir / "content", dir.parent_path() / "content", dir.parent_path() / "share" / "storygame" / "content"}) {
    // The Scenes subfolder is what marks a content folder, so a folder that merely has the right
    // name is passed over. For a program in /a/build the candidates are /a/build/content,
    // /a/content and /a/share/storygame/content, in that order.
    if (fs::is_directory(candidate / "Scenes", error)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> ContentFolder(const Arguments& args, std::string& error) {
  fs::path content;
  if (auto dir = args.Value("--content")) {
    content = *dir;
  } else if (auto bundled = BundledContent()) {
    content = *bundled;
  } else {
    error = "no bundled content folder found next to the program; give --content DIR";
    return std::nullopt;
  }
  std::error_code fsError;
  if (!fs::is_directory(content, fsError)) {
    error = "content folder \"" + content.string() + "\" does not exist";
    return std::nullopt;
  }
  return content;
}

std::optional<fs::path> DataFolderPath() {
  fs::path base;
  // A relative XDG_DATA_HOME counts as unset, so the store's place never depends on the current
  // folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return base / "storygame";
}

void RegisterRunComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  game::RegisterShellComponents(registry);
  game::RegisterChapterComponents(registry);
  game::RegisterPlaybackComponents(registry);
  game::RegisterDevtoolsComponents(registry);
}

}  // namespace app

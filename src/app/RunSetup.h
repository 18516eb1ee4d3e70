#pragma once
// What "storygame run" needs before the first frame: where the content and
// the preference store are, and which component types scenes may name.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class ComponentRegistry;
}

namespace app {

class Arguments;

// The bundled content folder: next to the program, one folder up (a build
// folder inside the source tree), or the installed share folder.
std::optional<std::filesystem::path> BundledContent();

// The folder "--content" names, else the bundled one; nothing, with the reason
// in error, when there is none or it is not a folder.
std::optional<std::filesystem::path> ContentFolder(const Arguments& args, std::string& error);

// The user's data folder for the game: $XDG_DATA_HOME/storygame, else
// ~/.local/share/storygame; nothing when neither is known. Not made here: a
// run makes it once it knows it will use it (a run refused for having no
// display leaves no trace).
std::optional<std::filesystem::path> DataFolderPath();

// The engine's component types and the game's (later issues add theirs here).
void RegisterRunComponents(engine::ComponentRegistry& registry);

}  // namespace app

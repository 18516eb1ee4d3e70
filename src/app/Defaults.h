#pragma once
// Where the program finds its content and its preference store when the
// command line does not say.

#include <filesystem>

namespace app {

// The bundled content folder: "content" beside the executable's folder when
// installed that way, else the source tree's content folder.
std::filesystem::path DefaultContentDir();

// The player's preference store in the XDG data home
// ($XDG_DATA_HOME/storygame/prefs.db, else ~/.local/share/storygame/prefs.db).
std::filesystem::path DefaultPrefsPath();

}  // namespace app

/*
 * Works out fallback paths from the running executable's location and the environment; neither
 * function creates a folder or reports a failure.
 */
#include "app/Defaults.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path DefaultContentDir() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path beside = executable.parent_path().parent_path() / "content";
    // An executable at /opt/sg/bin/storygame tests /opt/sg/content; asking for the book file keeps
    // an unrelated "content" folder from being chosen.
    if (fs::is_regular_file(beside / "XML" / "StoryBook.xml", error)) return beside;
  }
  return fs::path(SG_CONTENT_DIR);
}

fs::path DefaultPrefsPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "storygame" / "prefs.db";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "storygame" / "prefs.db";
  return fs::path("storygame-prefs.db");
}

}  // namespace app

#pragma once
// What stands at the store's path, judged before SQLite is let near it:
// SQLite takes a file of one byte for an empty database (a workaround of its
// own) and would write a new store over it, and it cannot say why a file
// cannot be written, which decides whether the store is opened read-only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

enum class PathKind {
  Missing,      // nothing there: a new store may be made
  Empty,        // a file of no bytes: a store that was never written (SQLite makes the file before its first page)
  Database,     // a file that begins as every SQLite database does
  Foreign,      // a file of bytes that are not a database: unusable
  Unsniffed,    // a file whose first bytes could not be read: left for SQLite to judge
  Folder,       // a folder, which is someone else's
  Special,      // a pipe, device or socket: not ours either
  Unreachable,  // cannot even be looked at (a folder on the way refuses)
};

struct PathState {
  PathKind kind = PathKind::Missing;
  std::string detail;  // what was found, for the log, when Foreign or Unreachable
};

PathState InspectStorePath(const std::filesystem::path& path);

// Why the store at `path` could not be written, or nothing: its folder must
// take new files (for the log beside the store, and for moving a broken file
// aside) and the file, with the log files already beside it, must take writes.
std::optional<std::string> WriteProblem(const std::filesystem::path& path);

}  // namespace engine::prefs

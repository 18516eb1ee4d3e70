/*
 * Classifies what stands at a store's path by file type and, for a regular file, by size and first
 * bytes; separately, it finds the first reason the store could not be written. InspectStorePath
 * hands regular files to Sniff, while WriteProblem stands alone. Neither changes anything on disk,
 * and each reports through its return value.
 */
#include "engine/prefs/StorePath.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

// The first 16 bytes of every SQLite database file.
constexpr std::string_view kDatabaseHeader("SQLite format 3\0", 16);

// Appends to the whole name instead of replacing the extension: "prefs.db" becomes "prefs.db-wal",
// as SQLite names its log.
fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

PathState Sniff(const fs::path& file) {
  std::error_code failure;
  const std::uintmax_t size = fs::file_size(file, failure);
  if (!failure && size == 0) return {PathKind::Empty, {}};
  std::ifstream in(file, std::ios::binary);
  std::array<char, kDatabaseHeader.size()> head{};
  in.read(head.data(), head.size());
  // A file shorter than the header fails the read too, but with eof set, so it goes on: 5 bytes
  // cannot equal the 16-byte header and end as Foreign. A failed open or a read error stops here.
  if (!in && !in.eof()) return {PathKind::Unsniffed, {}};
  if (std::string_view(head.data(), static_cast<std::size_t>(in.gcount())) == kDatabaseHeader) {
    return {PathKind::Database, {}};
  }
  const std::string count = std::to_string(size) + (size == 1 ? " byte" : " bytes");
  return {PathKind::Foreign, "not a database: " + count + " without a database header"};
}

}  // namespace

PathState InspectStorePath(const fs::path& path) {
  std::error_code failure;
  // Links are followed: a link to a store is that store.
  const fs::file_status status = fs::status(path, failure);
  switch (status.type()) {
    case fs::file_type::not_found:
      return {PathKind::Missing, {}};
    case fs::file_type::regular:
      return Sniff(path);
    case fs::file_type::directory:
      return {PathKind::Folder, {}};
    case fs::file_type::none:
    case fs::file_type::unknown:
      return {PathKind::Unreachable, failure ? failure.message() : std::string("cannot be looked at")};
    default:
      return {PathKind::Special, {}};
  }
}

std::optional<std::string> WriteProblem(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // access() asks the system itself, so a read-only mount or an immutable
  // file counts too, also for a process that permission bits do not stop.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "its folder \"" + folder.string() + "\" cannot be written: " + std::strerror(errno);
  }
  for (const fs::path& file : {path, WithSuffix(path, "-wal"), WithSuffix(path, "-shm")}) {
    std::error_code ignored;
    // A log file that is not there yet is no obstacle: the folder check above covers making it.
    if (!fs::exists(file, ignored)) continue;
    if (::access(file.c_str(), W_OK) != 0) {
      return "\"" + file.string() + "\" cannot be written: " + std::strerror(errno);
    }
  }
  return std::nullopt;
}

}  // namespace engine::prefs

/*
 * Renames a file to a free, time-stamped name beside it and takes its "-wal" and "-shm" companions
 * along. The main file goes first: if that fails, nothing has moved and the caller gets the
 * reason. A companion that cannot be moved is left behind without an error.
 */
#include "engine/prefs/MoveAside.h"

#include <ctime>
#include <system_error>

namespace engine::prefs {
namespace fs = std::filesystem;

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

namespace {

bool Exists(const fs::path& path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link still counts as taken.
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::chrono::system_clock::time_point when,
                                  std::string& error) {
  const std::string base = ".broken-" + UtcStamp(when);
  fs::path target = WithSuffix(file, base);
  // A companion left behind by an earlier move counts as taken too, so the
  // moved main file never picks up someone else's log.
  for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
    // A second move within the same second gets "-2" after the stamp, the next "-3".
    target = WithSuffix(file, base + "-" + std::to_string(n));
  }

  std::error_code failure;
  fs::rename(file, target, failure);
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    // Companions are found by name, so each must follow the main file's new name exactly.
    const fs::path from = WithSuffix(file, companion);
    if (Exists(from)) {
      std::error_code ignored;
      fs::rename(from, WithSuffix(target, companion), ignored);
    }
  }
  return target;
}

}  // namespace engine::prefs

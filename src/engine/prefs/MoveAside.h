#pragma once
// Moving a store file that cannot be used out of the way, so a new store can
// take its place without the old bytes ever being deleted.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// "20240131T235959Z": sortable, and free of characters file systems reject.
std::string UtcStamp(std::chrono::system_clock::time_point when);

// Renames `file` to "<name>.broken-<UTC stamp>" (with "-2", "-3", ... added
// when that name is taken) and takes its "-wal" and "-shm" companions along,
// so a later store at `file` cannot replay a stale log and the moved copy
// still opens with its log. Returns the new name, or nothing (with `error`
// set) when the main file could not be renamed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point when,
                                               std::string& error);

}  // namespace engine::prefs

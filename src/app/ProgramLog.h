#pragma once
// Where the log of "storygame run" goes. The terminal (standard error) gets
// warnings and errors, or every line with --verbose. A window run also
// writes every line to "storygame.log" in the data folder, whose path it
// prints once; the run before it stays in "storygame.previous.log", so the
// folder holds two runs at most. A headless run writes no file: its script
// reads the log ("expect log", "dump log") and prints what it finds.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace app {

inline constexpr const char* kLogFileName = "storygame.log";
inline constexpr const char* kPreviousLogFileName = "storygame.previous.log";

engine::LogLevel TerminalMinimum(bool verbose);

// Opens a new log file in folder (made when missing), writes the lines
// logged before it into it, and adds it to the log. Nothing, with the
// reason, when no file can be written there.
std::optional<std::filesystem::path> AddLogFile(engine::Log& log, const std::filesystem::path& folder,
                                                const std::vector<engine::LogLine>& earlier, std::string& error);

}  // namespace app

/*
 * Chooses the lowest level the terminal shows and gives a log its file, which takes over the lines
 * logged so far before it joins as a sink.
 */
#include "app/ProgramLog.h"

#include <memory>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

engine::LogLevel TerminalMinimum(bool verbose) { return verbose ? engine::LogLevel::Info : engine::LogLevel::Warning; }

std::optional<fs::path> AddLogFile(engine::Log& log, const fs::path& folder,
                                   const std::vector<engine::LogLine>& earlier, std::string& error) {
  std::error_code failure;
  // A folder that already exists sets no failure.
  fs::create_directories(folder, failure);
  if (failure) {
    error = "cannot make the folder \"" + folder.string() + "\": " + failure.message();
    return std::nullopt;
  }
  const fs::path file = folder / kLogFileName;
  // When the last run's file cannot be moved it is appended to: its lines are not lost.
  std::error_code notMoved;
  if (fs::is_regular_file(file, notMoved)) fs::rename(file, folder / kPreviousLogFileName, notMoved);
  auto sink = std::make_shared<engine::FileLogSink>(file);
  if (!sink->IsOpen()) {
    error = "cannot write \"" + file.string() + "\"";
    return std::nullopt;
  }
  // Written before the sink joins the log, so the earlier lines stand above those logged from then
  // on.
  for (const engine::LogLine& line : earlier) sink->Write(line);
  log.AddSink(std::move(sink));
  return file;
}

}  // namespace app

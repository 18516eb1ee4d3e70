/*
 * Passes each line to the sinks whose minimum it meets. The lowest of those minimums is cached so
 * that unwanted lines are dropped early; it must be recounted whenever the sink list changes, and
 * a sink's own minimum is fixed at construction.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void TerminalLogSink::Write(const LogLine& line) {
  std::cerr << '[' << LogLevelName(line.level) << "] " << line.text << '\n';
}

FileLogSink::FileLogSink(const std::filesystem::path& path, LogLevel minimum)
    : LogSink(minimum), stream_(path, std::ios::app) {}

void FileLogSink::Write(const LogLine& line) {
  // If the file could not be opened, lines are dropped silently.
  if (!stream_.is_open()) return;
  stream_ << '[' << LogLevelName(line.level) << "] " << line.text << '\n';
  stream_.flush();
}

bool MemoryLogSink::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  if (sink) sinks_.push_back(std::move(sink));
  Recount();
}

void Log::RemoveSink(const LogSink* sink) {
  // Matches by address and removes every entry of a sink that was added twice.
  std::erase_if(sinks_, [&](const auto& held) { return held.get() == sink; });
  Recount();
}

void Log::Recount() {
  // Starts above Error, so any sink lowers it: with one Warning and one Error sink it ends at
  // Warning, and Info lines are dropped.
  lowest_ = static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1);
  for (const auto& sink : sinks_) lowest_ = std::min(lowest_, sink->Minimum());
}

void Log::Write(LogLevel level, std::string text) {
  if (!Listens(level)) return;
  const LogLine line{level, std::move(text)};
  // A sink may remove itself while writing; walk a copy.
  const auto sinks = sinks_;
  // The copy shares ownership, so a sink that removes itself lives until the loop ends; one
  // removed by an earlier sink still gets this line.
  for (const auto& sink : sinks)
    if (level >= sink->Minimum()) sink->Write(line);
}

}  // namespace engine

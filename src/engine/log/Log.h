#pragma once
// The engine log: information, warning and error lines fanned out to sinks.
// Everything runs on the main thread, so sinks are called synchronously and
// in the order they were added.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// A sink receives the lines at its minimum level and above.
class LogSink {
 public:
  explicit LogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
  LogLevel Minimum() const { return minimum_; }

 private:
  LogLevel minimum_;
};

// Writes to standard error, one line per entry, prefixed with the level.
class TerminalLogSink final : public LogSink {
 public:
  using LogSink::LogSink;
  void Write(const LogLine& line) override;
};

// Appends to a file; the file is flushed after every line so a crash keeps it.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::filesystem::path& path, LogLevel minimum = LogLevel::Info);
  bool IsOpen() const { return stream_.is_open(); }
  void Write(const LogLine& line) override;

 private:
  std::ofstream stream_;
};

// Keeps every line in memory; tests and the inspect command read it.
class MemoryLogSink final : public LogSink {
 public:
  using LogSink::LogSink;
  void Write(const LogLine& line) override { lines_.push_back(line); }
  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;

 private:
  std::vector<LogLine> lines_;
};

class Log {
 public:
  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const LogSink* sink);

  // Whether any sink would receive a line of this level. Callers whose line
  // costs something to build (a formatted number, a count) ask first.
  bool Listens(LogLevel level) const { return level >= lowest_; }

  void Write(LogLevel level, std::string text);
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

 private:
  void Recount();

  std::vector<std::shared_ptr<LogSink>> sinks_;
  // One past Error while there is no sink: nothing listens.
  LogLevel lowest_ = static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1);
};

}  // namespace engine

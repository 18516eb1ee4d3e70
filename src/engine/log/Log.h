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

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// Writes to standard error, one line per entry, prefixed with the level.
class TerminalLogSink final : public LogSink {
 public:
  void Write(const LogLine& line) override;
};

// Appends to a file; the file is flushed after every line so a crash keeps it.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::filesystem::path& path);
  bool IsOpen() const { return stream_.is_open(); }
  void Write(const LogLine& line) override;

 private:
  std::ofstream stream_;
};

// Keeps every line in memory; tests and the inspect command read it.
class MemoryLogSink final : public LogSink {
 public:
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

  void Write(LogLevel level, std::string text);
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace engine

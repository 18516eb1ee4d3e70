#pragma once
// The desktop host's analytics: each event appended to a file as one JSON
// line, {"time":"2024-05-01T12:00:00Z","event":"GetReward4"}, so a tester can
// read what a phone would have sent.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class AnalyticsFile {
 public:
  explicit AnalyticsFile(std::filesystem::path path) : path_(std::move(path)) {}
  // False (with the reason) when the line could not be written.
  bool Append(std::string_view event, std::string* error = nullptr) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One JSON line for the event at that time (UTC).
std::string AnalyticsLine(std::string_view event, std::chrono::system_clock::time_point time);
// A JSON string: quotes, backslashes and control bytes escaped, bytes that are not UTF-8 replaced.
std::string JsonString(std::string_view text);

}  // namespace game

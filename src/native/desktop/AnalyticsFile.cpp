/*
 * Appends one JSON line per event to a file that is opened anew for each call. Append takes the
 * current time, AnalyticsLine renders it and has JsonString quote the event, and the stream's
 * state after the write decides the result.
 */
#include "native/desktop/AnalyticsFile.h"

#include <date/date.h>

#include <cstdio>
#include <fstream>

#include "platform/text/Utf8.h"

namespace game {

std::string JsonString(std::string_view text) {
  const std::string valid = platform::ReplaceInvalidUtf8(text);
  std::string out = "\"";
  for (char c : valid) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string AnalyticsLine(std::string_view event, std::chrono::system_clock::time_point time) {
  const std::string stamp = date::format("%FT%TZ", date::floor<std::chrono::seconds>(time));
  return "{\"time\":\"" + stamp + "\",\"event\":" + JsonString(event) + "}";
}

bool AnalyticsFile::Append(std::string_view event, std::string* error) const {
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (!out) {
    if (error) *error = "cannot open \"" + path_.string() + "\" for appending";
    return false;
  }
  out << AnalyticsLine(event, std::chrono::system_clock::now()) << '\n';
  // Flushing makes a failed write show in the test below; in the destructor it would go unnoticed.
  out.flush();
  if (!out) {
    if (error) *error = "cannot write to \"" + path_.string() + "\"";
    return false;
  }
  return true;
}

}  // namespace game

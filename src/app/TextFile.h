#pragma once
// Reads a whole file named on the command line. A folder, a missing or an
// unreadable file, or a read that stops part-way is an error that says
// which; a stream is never trusted to report it by itself (a folder opens as
// an empty stream on Linux).

#include <filesystem>
#include <string>

namespace app {

struct TextFileRead {
  std::string text;   // the whole file; on failure what was read before it
  std::string error;  // empty when the whole file was read; else why not
  bool ok() const { return error.empty(); }
};

TextFileRead ReadTextFile(const std::filesystem::path& file);

}  // namespace app

#include "app/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

TextFileRead ReadTextFile(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status))
    return {{}, !error || error == std::errc::no_such_file_or_directory ? "no such file" : error.message()};
  if (fs::is_directory(status)) return {{}, "it is a folder, not a file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, std::strerror(errno)};
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
  // The end of the file sets eof and fail; a failed read of the disk sets bad.
  if (in.bad()) return {std::move(text), "the read stopped part-way"};
  return {std::move(text), {}};
}

}  // namespace app

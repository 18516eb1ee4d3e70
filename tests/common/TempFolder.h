#pragma once
// A folder of one's own under the system's temporary folder. Process ids come
// round again, and a run that was killed leaves its folders behind, so a name
// made from the process id can meet an earlier run's files; mkdtemp makes a
// new, empty folder every time.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

inline std::filesystem::path NewTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder like " + pattern);
  return pattern;
}

}  // namespace testsupport

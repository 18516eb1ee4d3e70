/*
 * Builds content folders on disk for the tests and removes them again. A ContentFolder owns a new
 * temporary folder from constructor to destructor, and FullLayout keeps one for the whole program,
 * filled from the fixtures on first use.
 */
#include "ToolsFixtures.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "devtools/LayoutBook.h"

namespace toolstest {

namespace fs = std::filesystem;

const fs::path& FixturesFolder() {
  static const fs::path folder = fs::path(SG_SOURCE_DIR) / "tests" / "tools" / "fixtures";
  return folder;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const GeneratedLayout& FullLayout() {
  // Declared before the layout, whose initializer writes into it; it lives until the program
  // exits.
  static const ContentFolder folder;
  static const GeneratedLayout layout = [] {
    const std::string problem = devtools::WriteLayoutBook(
        ReadFile(FixturesFolder() / "StoryBook.skeleton.xml"),
        devtools::ParseLayoutRecords(ReadFile(FixturesFolder() / "LAYOUT.md")), folder.Path());
    // A throw leaves the layout uninitialized, so the next call tries again.
    if (!problem.empty()) throw std::runtime_error(problem);
    return GeneratedLayout{folder.Path()};
  }();
  return layout;
}

ContentFolder::ContentFolder(const std::map<std::string, std::string>& files) {
  // mkdtemp replaces the X's in this string, so the path is taken from it afterwards.
  std::string pattern = (fs::temp_directory_path() / "storygame-tools-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
  for (const auto& [file, text] : files) Write(file, text);
}

ContentFolder::~ContentFolder() {
  // The overload with an error code does not throw on a failed removal, which a destructor must
  // not do.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ContentFolder::Write(const std::string& file, const std::string& text) const {
  const fs::path target = path_ / file;
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << text;
}

void ContentFolder::Remove(const std::string& file) const { fs::remove_all(path_ / file); }

}  // namespace toolstest

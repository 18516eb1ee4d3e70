#pragma once
// Fixtures shared by the tools' tests: the full-layout book written once per
// test program from tests/tools/fixtures, and small content folders written
// from text in the test.

#include <filesystem>
#include <map>
#include <string>

namespace toolstest {

const std::filesystem::path& FixturesFolder();

struct GeneratedLayout {
  std::filesystem::path folder;
};
// Generated on first use under the temporary folder; removed at exit.
const GeneratedLayout& FullLayout();

// A content folder built from files given as resource path -> text, for
// example {"XML/StoryBook.xml", "<book>...</book>"}; removed with the object.
class ContentFolder {
 public:
  explicit ContentFolder(const std::map<std::string, std::string>& files = {});
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  void Write(const std::string& file, const std::string& text) const;
  void Remove(const std::string& file) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);

}  // namespace toolstest

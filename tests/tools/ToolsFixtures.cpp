#include "ToolsFixtures.h"

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <set>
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
  static const ContentFolder folder;
  static const GeneratedLayout layout = [] {
    const std::string problem = devtools::WriteLayoutBook(
        ReadFile(FixturesFolder() / "StoryBook.skeleton.xml"),
        devtools::ParseLayoutRecords(ReadFile(FixturesFolder() / "LAYOUT.md")), folder.Path());
    if (!problem.empty()) throw std::runtime_error(problem);
    return GeneratedLayout{folder.Path()};
  }();
  return layout;
}

const fs::path& BundledExcerpt() {
  static const ContentFolder folder;
  static const fs::path path = [] {
    const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(bundled))
      if (entry.path().filename() != "XML")
        fs::copy(entry.path(), folder.Path() / entry.path().filename(), fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "XML/Language");
    fs::copy(bundled / "XML/Language", folder.Path() / "XML/Language", fs::copy_options::recursive);
    const std::pair<int, const char*> kept[] = {{1, "_usa"}, {2, "_usa"}, {3, "_usa"}, {4, "_usa"}, {5, "_usa"},
                                                {1, "_ar"},  {2, "_ar"},  {3, "_ar"},  {4, "_ar"},  {5, "_ar"},
                                                {1, "_de"},  {2, "_de"},  {3, "_de"}};
    for (const auto& [chapter, language] : kept) {
      const fs::path relative = fs::path("XML") / std::to_string(chapter) / language;
      fs::create_directories(folder.Path() / relative);
      fs::copy(bundled / relative, folder.Path() / relative, fs::copy_options::recursive);
    }
    // Chapters 6 on go; the End entry takes position 5 under its new name. The lines before stay where they were.
    std::string book = ReadFile(bundled / "XML/StoryBook.xml");
    const std::size_t cut = book.find("  <chapter name=\"6\"");
    const std::size_t promotion = book.find("  <chapter name=\"orchid\"");
    if (cut == std::string::npos || promotion == std::string::npos) throw std::runtime_error("the book changed shape");
    book.replace(cut, promotion - cut, "  <chapter name=\"6\" state=\"End\">\n  </chapter>\n");
    folder.Write("XML/StoryBook.xml", book);
    // The stage files and build list entries of the scenes cut go too: the checker builds every scene listed.
    std::set<std::string> scenes;
    const std::regex sceneName("<scene name=\"(scene_[0-9a-d]+)\"");
    for (auto m = std::sregex_iterator(book.begin(), book.end(), sceneName); m != std::sregex_iterator(); ++m)
      scenes.insert((*m)[1]);
    for (const auto& entry : fs::directory_iterator(folder.Path() / "Scenes")) {
      const std::string name = entry.path().stem().string();
      if (name.starts_with("scene_") && !scenes.count(name)) fs::remove(entry.path());
    }
    std::istringstream list(ReadFile(folder.Path() / "Scenes/BuildList.xml"));
    std::string buildList;
    const std::regex listed("<Scene name=\"(scene_[0-9a-d]+)\"/>");
    for (std::string line; std::getline(list, line);) {
      std::smatch m;
      if (std::regex_search(line, m, listed) && !scenes.count(m[1])) continue;
      buildList += line + "\n";
    }
    folder.Write("Scenes/BuildList.xml", buildList);
    return folder.Path();
  }();
  return path;
}

ContentFolder::ContentFolder(const std::map<std::string, std::string>& files) {
  std::string pattern = (fs::temp_directory_path() / "storygame-tools-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
  for (const auto& [file, text] : files) Write(file, text);
}

ContentFolder::~ContentFolder() {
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

/*
 * Turns a table of branch records into a small content folder the story reader can load.
 * ParseLayoutRecords takes the accepted table rows out of a Markdown text; WriteLayoutBook looks
 * them up by scene suffix while it walks the skeleton's chapters, and writes one file per scene
 * with the text SceneXml builds. Nothing is kept between calls. Problems come back as text, and
 * files written before a failure stay on disk.
 */
#include "devtools/LayoutBook.h"

#include <fstream>
#include <map>
#include <system_error>

#include "platform/xml/XmlReader.h"

namespace devtools {

namespace fs = std::filesystem;

namespace {

// The result is a view into the caller's text. The carriage return is cut only at the back, where
// a line with Windows endings leaves it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Expects a line that begins with a bar, hence the start at 1. Text after the last bar is dropped:
// "| 20 | 21a (fixed) |" gives "20" and "21a (fixed)".
std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 1;
  for (std::size_t bar = line.find('|', start); bar != std::string_view::npos; bar = line.find('|', start)) {
    cells.push_back(Trimmed(line.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

// Tells record rows from the table's heading and rule rows: "21a" passes, "Scene" and "---" do
// not.
bool IsSuffix(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'd'))) return false;
  return true;
}

// Values go into element text or double-quoted attributes, so ">" and the apostrophe can stay as
// they are.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// A null record gives a plain line. A fixed record uses only its first value, so values must not
// be empty; ParseLayoutRecords always puts in at least one.
std::string SceneXml(const std::string& suffix, const LayoutRecord* record) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  if (!record) {
    xml += "  <storyItem type=\"Narator\">\n    <line actor=\"Narator\" emotion=\"Neutral\">Scene " + suffix +
           ".</line>\n  </storyItem>\n";
  } else if (!record->decision) {
    xml += "  <storyItem type=\"Narator\">\n    <line actor=\"Narator\" emotion=\"Neutral\" action=\"NextScene_" +
           Escaped(record->values.front()) + "\">Scene " + suffix + ".</line>\n  </storyItem>\n";
  } else {
    xml += "  <storyItem type=\"Choices\">\n    <question actor=\"Narator\" emotion=\"Neutral\">Scene " + suffix +
           ": which way?</question>\n";
    // Replies and answers are numbered by the same position in values, which is what ties them:
    // for 21a and 21b, answer 1 opens reply 1 and records NextScene_21b.
    for (std::size_t i = 0; i < record->values.size(); ++i)
      xml += "    <storyItem type=\"Response\" index=\"" + std::to_string(i) +
             "\">\n      <line actor=\"Narator\" emotion=\"Neutral\">Then " + Escaped(record->values[i]) +
             ".</line>\n    </storyItem>\n";
    for (std::size_t i = 0; i < record->values.size(); ++i)
      xml += "    <answer tex=\"null\" idResponse=\"" + std::to_string(i) + "\" action=\"NextScene_" +
             Escaped(record->values[i]) + "\">" + Escaped(record->values[i]) + "</answer>\n";
    xml += "  </storyItem>\n";
  }
  return xml + "</scene>\n";
}

bool WriteFile(const fs::path& file, const std::string& text) {
  // Binary mode keeps the newlines as they are on every platform; an existing file is replaced.
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

std::vector<LayoutRecord> ParseLayoutRecords(std::string_view markdown) {
  std::vector<LayoutRecord> records;
  std::size_t start = 0;
  while (start < markdown.size()) {
    std::size_t end = markdown.find('\n', start);
    // A last line without a newline ends at the end of the text, and start then passes the size
    // and ends the loop.
    if (end == std::string_view::npos) end = markdown.size();
    const std::string_view line = markdown.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with("|")) continue;
    const auto cells = Cells(line);
    if (cells.size() < 2 || !IsSuffix(cells[0])) continue;
    std::string_view written = cells[1];
    const std::size_t note = written.find(" (");
    if (note == std::string_view::npos) continue;
    // The marker must be the whole rest of the cell, so a cell with further words after "(fixed)"
    // is skipped.
    const std::string_view kind = written.substr(note);
    if (kind != " (fixed)" && kind != " (decision)") continue;
    LayoutRecord record;
    record.scene = std::string(cells[0]);
    record.decision = kind == " (decision)";
    written = written.substr(0, note);
    // For "21a / 21b" the first cut is at 3 and the next part starts at 6; the second runs to the
    // end, 9, and from becomes 12. The "<=" lets even an empty text give one value.
    for (std::size_t from = 0; from <= written.size();) {
      std::size_t slash = written.find(" / ", from);
      if (slash == std::string_view::npos) slash = written.size();
      record.values.emplace_back(Trimmed(written.substr(from, slash - from)));
      from = slash + 3;
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::string WriteLayoutBook(std::string_view skeletonXml, const std::vector<LayoutRecord>& records,
                            const fs::path& folder) {
  platform::XmlDocument skeleton;
  if (!skeleton.Parse(std::string(skeletonXml))) return "the skeleton does not parse: " + skeleton.Error();
  // Points into records, which outlives the map. When two rows name one scene, emplace keeps the
  // first.
  std::map<std::string, const LayoutRecord*, std::less<>> bySuffix;
  for (const LayoutRecord& record : records) bySuffix.emplace(record.scene, &record);

  std::error_code error;
  fs::create_directories(folder / "XML", error);
  if (error) return "cannot make " + (folder / "XML").string() + ": " + error.message();
  std::string book(skeletonXml);
  const std::string actors = "  <actor name=\"Narator\" texture=\"actor_narator\"/>\n";
  // The last "</" opens the root's closing tag, so the actor becomes the root's last child and the
  // rest of the skeleton's text is kept as written.
  const std::size_t close = book.rfind("</");
  if (close == std::string::npos) return "the skeleton has no closing root tag";
  book.insert(close, actors);
  if (!WriteFile(folder / "XML" / "StoryBook.xml", book)) return "cannot write the book file";

  for (auto chapter = skeleton.Root().Child("chapter"); chapter; chapter = chapter.NextSibling("chapter")) {
    const std::string chapterName(chapter.Attribute("name").value_or(""));
    // A chapter without scenes stays in the book but gets no folder.
    if (!chapter.Child("scene")) continue;
    const fs::path scenes = folder / "XML" / chapterName / "_usa";
    fs::create_directories(scenes, error);
    if (error) return "cannot make " + scenes.string() + ": " + error.message();
    for (auto scene = chapter.Child("scene"); scene; scene = scene.NextSibling("scene")) {
      const std::string name(scene.Attribute("name").value_or(""));
      if (!name.starts_with("scene_")) return "scene name \"" + name + "\" does not start with scene_";
      // Six is the length of "scene_", so "scene_21a" is looked up as "21a".
      const std::string suffix = name.substr(6);
      const auto record = bySuffix.find(suffix);
      if (!WriteFile(scenes / (name + ".xml"), SceneXml(suffix, record == bySuffix.end() ? nullptr : record->second)))
        return "cannot write the scene file of " + name;
    }
  }
  return {};
}

}  // namespace devtools

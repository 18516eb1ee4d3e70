#pragma once
// A content folder of the full branching layout, for tests and benchmarks:
// the book skeleton (chapters and scenes) with one actor added, and one
// short scene file per scene in "_usa" that writes exactly the record the
// layout's table of records gives it. A scene with a decision offers one
// answer per value; a scene without a record is one narrated line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace devtools {

struct LayoutRecord {
  std::string scene;                // "20" (the suffix, as the table writes it)
  std::vector<std::string> values;  // "21a", "21b"
  bool decision = false;
};

// The rows of the table of records: lines "| 20 | 21a / 21b (decision) | ... |"
// or "| 21a | 22a (fixed) | ... |". Rows of any other form are skipped.
std::vector<LayoutRecord> ParseLayoutRecords(std::string_view markdown);

// Writes XML/StoryBook.xml and XML/<chapter>/_usa/<scene>.xml under folder.
// Empty when done, otherwise why not.
std::string WriteLayoutBook(std::string_view skeletonXml, const std::vector<LayoutRecord>& records,
                            const std::filesystem::path& folder);

}  // namespace devtools

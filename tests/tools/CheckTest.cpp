// The checker, one fault at a time: a copy of the bundled content (which the
// checker finds clean) with one change, and the finding that change must give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ToolsFixtures.h"
#include "devtools/check/ContentChecker.h"

namespace {

namespace fs = std::filesystem;

// One row of the table below. The first seven values are given in each row; alsoIn falls back to
// null where a row stops at the line number.
struct Fault {
  const char* name;
  const char* file;  // under the content folder; "" removes nothing and changes nothing
  const char* from;  // the text replaced (its first occurrence), or null to delete the file
  const char* to;
  const char* kind;    // every finding must be of this kind
  // Compared with the first finding only, so it depends on the order in which CheckContent lists
  // them. It can differ from the changed file: the kiss couple is removed from
  // Scenes/scene_3a.xml, but the finding names XML/1/_ar/scene_3a.xml.
  const char* where;   // the file the first finding names
  int line;            // its line, 0 for the whole file
  const char* alsoIn = nullptr;  // a second file changed the same way (a translation kept in step)
};

// The lines are those of the bundled content, so an edit there that moves a line needs the row
// changed too. No replacement adds or removes a line break, so a fault does not shift its own
// line. NextScene_3z goes into both _usa and _ar, which keeps the two in step and leaves
// record-target as the one kind found; NextScene_3a goes into _ar alone, and that gives parity.
const Fault kFaults[] = {
    {"book", "XML/StoryBook.xml", "<scene name=\"scene_5\" numOfCharacter=\"1\"/>", "<scene name=\"scene_5\"/>",
     "book", "XML/StoryBook.xml", 16},
    {"scene missing in _usa", "XML/2/_usa/scene_5.xml", nullptr, nullptr, "scene-missing", "XML/2/_usa/scene_5.xml", 0},
    {"scene failing to read", "XML/2/_ar/scene_5.xml", "<storyItem", "<storyItem><broken", "scene-read",
     "XML/2/_ar/scene_5.xml", 0},
    {"translation gap", "XML/2/_ar/scene_5.xml", nullptr, nullptr, "translation-gaps", "XML", 0},
    {"unknown action", "XML/1/_usa/scene_2.xml", "SoundOn_PartyMusic", "SoundOn_PartyMusic#Dance_1",
     "action-unknown", "XML/1/_usa/scene_2.xml", 5},
    {"too few parameters", "XML/1/_usa/scene_1.xml", "ClockSet_7_30", "ClockSet_7", "action-parameters",
     "XML/1/_usa/scene_1.xml", 6},
    {"unknown sound", "XML/1/_usa/scene_2.xml", "SoundOn_PartyMusic", "SoundOn_PartyMuzik", "sound-unknown",
     "XML/1/_usa/scene_2.xml", 5},
    {"unknown outfit", "XML/1/_usa/scene_1.xml", "ChangeClothes_Party", "ChangeClothes_Pyjamas", "outfit-unknown",
     "XML/1/_usa/scene_1.xml", 30},
    {"unknown hairstyle", "XML/1/_usa/scene_1.xml", "ChangeHairstyle_Party", "ChangeHairstyle_Mohawk",
     "hairstyle-unknown", "XML/1/_usa/scene_1.xml", 37},
    {"unknown emotion", "XML/1/_usa/scene_2.xml", "emotion=\"Contempt\"", "emotion=\"Smug\"", "emotion-unknown",
     "XML/1/_usa/scene_2.xml", 6},
    {"unknown actor", "XML/1/_usa/scene_2.xml", "actor=\"Mark\" emotion=\"Contempt\"",
     "actor=\"Marc\" emotion=\"Contempt\"", "actor-unknown", "XML/1/_usa/scene_2.xml", 6},
    {"animation that does not fit the actor", "XML/1/_usa/scene_1.xml", "AnimationActor_Clock#",
     "AnimationActor_Phone#", "animation-unknown", "XML/1/_usa/scene_1.xml", 6},
    {"scene layout without the kiss couple", "Scenes/scene_3a.xml",
     "<Override path=\"Canvas/Panel/Talk\"><Include layout=\"Layouts/Kiss_Steven\"/></Override>", "", "layout",
     "XML/1/_ar/scene_3a.xml", 10},
    {"answer picture", "XML/1/_usa/scene_2.xml", "tex=\"Roof\"", "tex=\"Moon\"", "sprite-missing",
     "XML/1/_usa/scene_2.xml", 20},
    {"record naming no scene", "XML/1/_usa/scene_2.xml", "NextScene_3a", "NextScene_3z", "record-target",
     "XML/1/_ar/scene_2.xml", 14, "XML/1/_ar/scene_2.xml"},
    {"translation writes another record", "XML/1/_ar/scene_2.xml", "NextScene_3b", "NextScene_3a", "parity",
     "XML/1/_ar/scene_2.xml", 11},
    {"translation leads an answer elsewhere", "XML/1/_ar/scene_2.xml", "idResponse=\"1\"", "idResponse=\"0\"",
     "parity", "XML/1/_ar/scene_2.xml", 11},
    {"line too long for the bubble", "XML/1/_usa/scene_2.xml", "Bold choice.",
     "Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. "
     "Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. Bold choice. Bold choice.",
     "bubble-fit", "XML/1/_usa/scene_2.xml", 6},
    {"language file with a text missing", "XML/Language/Language_de.xml", "<soundOn>Ton AN</soundOn>", "", "language-file",
     "XML/Language/Language_de.xml", 0},
};

class CheckTest : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckTest, OneFaultGivesItsFinding) {
  const Fault& fault = GetParam();
  // Each row works on a copy of its own, removed when the test ends, so faults never add up and
  // the source tree is not touched.
  const toolstest::ContentFolder copy;
  fs::copy(fs::path(SG_SOURCE_DIR) / "content", copy.Path(), fs::copy_options::recursive);
  for (const char* changed : {fault.file, fault.alsoIn}) {
    if (!changed) continue;
    const fs::path file = copy.Path() / changed;
    // A null text means the whole file goes; the row's replacement is then not read.
    if (!fault.from) {
      fs::remove(file);
      continue;
    }
    std::string text = toolstest::ReadFile(file);
    const std::size_t at = text.find(fault.from);
    // Stops here when the content no longer holds the text, since replace throws on npos.
    ASSERT_NE(at, std::string::npos) << fault.from << " is not in " << changed;
    // Only the first occurrence changes, and an empty replacement cuts the text out.
    text.replace(at, std::string(fault.from).size(), fault.to);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(file, std::ios::binary) << text;
  }
  const auto findings = devtools::CheckContent(copy.Path());
  std::ostringstream listed;
  for (const auto& f : findings) listed << f.file << ":" << f.line << ": " << f.kind << ": " << f.message << "\n";
  // Must stop the test, because front() below is undefined on an empty vector.
  ASSERT_FALSE(findings.empty()) << fault.name;
  // One fault may give several findings, as long as they share the kind; only the first has its
  // place checked.
  for (const auto& f : findings) EXPECT_EQ(f.kind, fault.kind) << listed.str();
  EXPECT_EQ(findings.front().file, fault.where) << listed.str();
  EXPECT_EQ(findings.front().line, fault.line) << listed.str();
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // Test names may hold only letters, digits and underscores, so "scene
                           // missing in _usa" becomes scene_missing_in__usa. Names that differ
                           // only in other characters would collide.
                           std::string name;
                           for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace

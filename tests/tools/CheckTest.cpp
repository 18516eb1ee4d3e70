// The checker, one fault at a time: a copy of an excerpt of the bundled content
// (which the checker finds clean) with one change, and the finding that change
// must give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ToolsFixtures.h"
#include "devtools/check/ContentChecker.h"

namespace {

namespace fs = std::filesystem;

struct Fault {
  const char* name;
  const char* file;  // under the content folder; "" removes nothing and changes nothing
  const char* from;  // the text replaced (its first occurrence), or null to delete the file
  const char* to;
  const char* kind;    // every finding must be of this kind
  const char* where;   // the file the first finding names
  int line;            // its line, 0 for the whole file
  const char* alsoIn = nullptr;  // a second file changed the same way (a translation kept in step)
};

const Fault kFaults[] = {
    {"book", "XML/StoryBook.xml", "<scene name=\"scene_5\" numOfCharacter=\"3\"/>", "<scene name=\"scene_5\"/>",
     "book", "XML/StoryBook.xml", 17},
    {"scene missing in _usa", "XML/1/_usa/scene_5.xml", nullptr, nullptr, "scene-missing", "XML/1/_usa/scene_5.xml", 0},
    {"scene failing to read", "XML/1/_ar/scene_5.xml", "<storyItem", "<storyItem><broken", "scene-read",
     "XML/1/_ar/scene_5.xml", 0},
    {"translation gap", "XML/1/_ar/scene_5.xml", nullptr, nullptr, "translation-gaps", "XML", 0},
    {"unknown action", "XML/1/_usa/scene_0.xml", "SoundOn_SkolskoDvoriste", "SoundOn_SkolskoDvoriste#Dance_1",
     "action-unknown", "XML/1/_usa/scene_0.xml", 5},
    {"too few parameters", "XML/3/_usa/scene_13.xml", "ClockSet_9_0", "ClockSet_9", "action-parameters",
     "XML/3/_usa/scene_13.xml", 5},
    {"unknown sound", "XML/1/_usa/scene_0.xml", "SoundOn_SkolskoDvoriste", "SoundOn_SkolskoDvor", "sound-unknown",
     "XML/1/_usa/scene_0.xml", 5},
    {"unknown outfit", "XML/1/_usa/scene_0.xml", "ChangeClothes_Default", "ChangeClothes_Pyjamas", "outfit-unknown",
     "XML/1/_usa/scene_0.xml", 5},
    {"unknown hairstyle", "XML/1/_usa/scene_0.xml", "ChangeHairstyle_Straight", "ChangeHairstyle_Mohawk",
     "hairstyle-unknown", "XML/1/_usa/scene_0.xml", 5},
    {"unknown emotion", "XML/1/_usa/scene_0.xml", "emotion=\"Fear\"", "emotion=\"Smug\"", "emotion-unknown",
     "XML/1/_usa/scene_0.xml", 14},
    {"unknown actor", "XML/1/_usa/scene_1.xml", "actor=\"Ana\" emotion=\"Joy\">You!", "actor=\"Anna\" emotion=\"Joy\">You!",
     "actor-unknown", "XML/1/_usa/scene_1.xml", 9},
    {"animation that does not fit the actor", "XML/3/_usa/scene_13.xml", "AnimationActor_Clock#",
     "AnimationActor_Phone#", "animation-unknown", "XML/3/_usa/scene_13.xml", 5},
    {"scene layout without the kiss couple", "Scenes/scene_28.xml",
     "<Override path=\"Canvas/Panel/Talk\"><Include layout=\"Layouts/Kiss_Andrew\"/></Override>", "", "layout",
     "XML/5/_ar/scene_28.xml", 14},
    {"answer picture", "XML/3/_usa/scene_20.xml", "tex=\"Color_Red\"", "tex=\"Moon\"", "sprite-missing",
     "XML/3/_usa/scene_20.xml", 24},
    {"record naming no scene", "XML/5/_usa/scene_40.xml", "NextScene_40a", "NextScene_40z", "record-target",
     "XML/5/_ar/scene_40.xml", 31, "XML/5/_ar/scene_40.xml"},
    {"translation writes another record", "XML/3/_ar/scene_20.xml", "NextScene_21b", "NextScene_21a", "parity",
     "XML/3/_ar/scene_20.xml", 14},
    {"translation leads an answer elsewhere", "XML/3/_ar/scene_20.xml", "idResponse=\"1\"", "idResponse=\"0\"",
     "parity", "XML/3/_ar/scene_20.xml", 14},
    // Too many rows even at the smallest size the bubble's text shrinks to.
    {"line too long for the bubble", "XML/1/_usa/scene_0.xml", "Cardigan: calm.",
     "Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. "
     "Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. "
     "Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. "
     "Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm. Cardigan: calm.",
     "bubble-fit", "XML/1/_usa/scene_0.xml", 12},
    {"language file with a text missing", "XML/Language/Language_de.xml", "<soundOn>Ton AN</soundOn>", "", "language-file",
     "XML/Language/Language_de.xml", 0},
};

class CheckTest : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckTest, OneFaultGivesItsFinding) {
  const Fault& fault = GetParam();
  const toolstest::ContentFolder copy;
  fs::copy(toolstest::BundledExcerpt(), copy.Path(), fs::copy_options::recursive);
  for (const char* changed : {fault.file, fault.alsoIn}) {
    if (!changed) continue;
    const fs::path file = copy.Path() / changed;
    if (!fault.from) {
      fs::remove(file);
      continue;
    }
    std::string text = toolstest::ReadFile(file);
    const std::size_t at = text.find(fault.from);
    ASSERT_NE(at, std::string::npos) << fault.from << " is not in " << changed;
    text.replace(at, std::string(fault.from).size(), fault.to);
    std::ofstream(file, std::ios::binary) << text;
  }
  const auto findings = devtools::CheckContent(copy.Path());
  std::ostringstream listed;
  for (const auto& f : findings) listed << f.file << ":" << f.line << ": " << f.kind << ": " << f.message << "\n";
  ASSERT_FALSE(findings.empty()) << fault.name;
  for (const auto& f : findings) EXPECT_EQ(f.kind, fault.kind) << listed.str();
  EXPECT_EQ(findings.front().file, fault.where) << listed.str();
  EXPECT_EQ(findings.front().line, fault.line) << listed.str();
}

// The bubble draws a line as large as it fits, down to its smallest size, and the checker measures it at
// that size: rows that a 24 px font makes too wide fit once smaller; a line too long at the smallest size
// is reported with it.
TEST(BubbleFitTest, RowsAreMeasuredAtTheSizeTheBubbleDrawsThem) {
  const toolstest::ContentFolder copy;
  fs::copy(toolstest::BundledExcerpt(), copy.Path(), fs::copy_options::recursive);
  const fs::path bubble = copy.Path() / "Layouts/Bubble.xml";
  const std::string shrinking = toolstest::ReadFile(bubble);
  ASSERT_NE(shrinking.find(" minSize=\"18\""), std::string::npos);
  std::string fixed = shrinking;
  fixed.erase(fixed.find(" minSize=\"18\""), 13);
  std::ofstream(bubble, std::ios::binary) << fixed;
  int wide = 0;
  for (const auto& f : devtools::CheckContent(copy.Path())) {
    EXPECT_EQ(f.kind, "bubble-fit") << f.file << ":" << f.line << ": " << f.message;
    wide += f.file.find("/_ar/") != std::string::npos && f.message.starts_with("a row is ");
  }
  EXPECT_GT(wide, 10) << "a bubble that keeps 24 px would overflow in Arabic";

  std::ofstream(bubble, std::ios::binary) << shrinking;
  const fs::path scene = copy.Path() / "XML/1/_usa/scene_0.xml";
  std::string text = toolstest::ReadFile(scene);
  std::string longLine;
  for (int i = 0; i < 30; ++i) longLine += "Cardigan: calm. ";
  text.replace(text.find("Cardigan: calm."), 15, longLine);
  std::ofstream(scene, std::ios::binary) << text;
  const auto findings = devtools::CheckContent(copy.Path());
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_NE(findings[0].message.find("the bubble holds"), std::string::npos) << findings[0].message;
  EXPECT_NE(findings[0].message.find("(at the smallest size, 18 px)"), std::string::npos) << findings[0].message;
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace

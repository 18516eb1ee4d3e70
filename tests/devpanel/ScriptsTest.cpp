// The game as the storygame program runs it headless, under the scripts of
// scripts/, over a copy of the bundled content whose book is the panel's
// own (fixtures/XML), each on a store seeded from the JSON file beside its
// script: rewarded videos shortening a waiting chapter, a refused consent,
// the testers' panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = SG_SOURCE_DIR;
const fs::path kScripts = kSource / "tests/devpanel/scripts";

// The bundled content with the panel's book in place of the bundled story.
fs::path ContentWithThePanelsBook(const apptest::ScratchDir& scratch) {
  const fs::path content = scratch.path() / "content";
  fs::copy(kSource / "content", content, fs::copy_options::recursive);
  for (const fs::directory_entry& entry : fs::directory_iterator(content / "XML"))
    if (entry.path().filename() != "Language") fs::remove_all(entry.path());
  fs::copy(kSource / "tests/devpanel/fixtures/XML", content / "XML", fs::copy_options::recursive);
  return content;
}

class GameScript : public ::testing::TestWithParam<const char*> {};

TEST_P(GameScript, Passes) {
  apptest::ScratchDir scratch;
  const fs::path content = ContentWithThePanelsBook(scratch);
  const std::string prefs = apptest::Quote((scratch.path() / "prefs.db").string());
  const std::string name = GetParam();
  const auto seeded = apptest::RunStorygame(
      "prefs --prefs " + prefs + " import " + apptest::Quote((kScripts / (name + ".prefs.json")).string()), scratch.path());
  ASSERT_EQ(seeded.exitCode, 0) << seeded.out << seeded.err;
  const auto run = apptest::RunStorygame("run --headless --content " + apptest::Quote(content.string()) + " --prefs " +
                                             prefs + " --script " + apptest::Quote((kScripts / (name + ".script")).string()),
                                         scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, GameScript, ::testing::Values("rewarded_videos", "consent_refused", "test_panel"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace

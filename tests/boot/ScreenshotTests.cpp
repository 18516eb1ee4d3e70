// The boot's screens and the privacy panel drawn by the software renderer:
// the loading scene, the no-internet panel, the host's start-ad overlay, the
// start-ad panel and the privacy panel. Each picture is written and differs
// from the others. With SG_SCREENSHOT_DIR set (docs/screenshots) they are
// written there, which is how the pictures in the docs are made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = SG_SOURCE_DIR;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BootScreenshots, EveryScreenIsDrawn) {
  apptest::ScratchDir scratch;
  const char* wanted = std::getenv("SG_SCREENSHOT_DIR");
  const fs::path out = wanted && *wanted ? fs::absolute(wanted) : scratch.path() / "shots";
  fs::create_directories(out);
  // The bundled content with a scene that holds the privacy panel as the options screen will.
  const fs::path content = scratch.path() / "content";
  fs::copy(kSourceDir / "content", content, fs::copy_options::recursive);
  fs::copy_file(kSourceDir / "tests/boot/fixtures/Scenes/Options.xml", content / "Scenes/Options.xml");
  {
    std::ifstream in(content / "Scenes/BuildList.xml");
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    list.replace(list.find("</BuildList>"), 12, "  <Scene name=\"Options\"/>\n</BuildList>");
    std::ofstream(content / "Scenes/BuildList.xml") << list;
  }
  auto shot = [&](const char* name) { return "screenshot \"" + (out / name).string() + "\"\n"; };
  struct Play {
    std::string options;
    std::string script;
  };
  const std::vector<Play> plays = {
      {"", "net offline\n" + shot("boot-no-internet.png")},
      {"", "settings desktopStartAdSeconds \"0\"\nwait 2\n" + shot("boot-loading.png")},
      {"", "wait 1.5\n" + shot("boot-start-ad-overlay.png")},
      // The host's start ad over before the load: the panel waits for its close.
      {"", "settings startAdTime \"1\"\nsettings desktopStartAdSeconds \"0\"\n"
           "until active Canvas/StartAdPanel/Card/Close true 3\nwait 0.2\n" +
               shot("boot-start-ad-panel.png")},
      {" --scene Options", "wait 0.2\npress Canvas/OpenPrivacy\nwait 0.1\n" + shot("privacy-panel.png")},
  };
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const fs::path script = scratch.path() / ("shots" + std::to_string(i) + ".script");
    std::ofstream(script) << plays[i].script;
    const auto run = apptest::RunStorygame("run --headless --content " + apptest::Quote(content.string()) + " --prefs " +
                                               apptest::Quote((scratch.path() / "prefs.db").string()) + " --script " +
                                               apptest::Quote(script.string()) + plays[i].options,
                                           scratch.path());
    ASSERT_EQ(run.exitCode, 0) << plays[i].script << run.out << run.err;
  }
  std::vector<std::string> pictures;
  for (const char* name : {"boot-no-internet.png", "boot-loading.png", "boot-start-ad-overlay.png",
                           "boot-start-ad-panel.png", "privacy-panel.png"}) {
    pictures.push_back(Bytes(out / name));
    EXPECT_GT(pictures.back().size(), 1000U) << name;
  }
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b;
}

}  // namespace

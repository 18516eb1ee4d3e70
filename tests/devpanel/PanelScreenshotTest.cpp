// The options screen and the testers' panel drawn by the software renderer,
// as a player and a tester see them. Each picture must differ from the one
// before; with SG_SCREENSHOT_DIR set they are kept there (the pictures of
// docs/screenshots are made so).

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "DevPanelFixture.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/Toggle.h"
#include "playback/sound/SoundManager.h"

namespace {

using devpaneltest::DevPanelTest;
using game::HelpTest;
namespace fs = std::filesystem;

class PanelScreenshots : public DevPanelTest {
 protected:
  PanelScreenshots() {
    const char* keep = std::getenv("SG_SCREENSHOT_DIR");
    folder_ = keep && *keep ? fs::path(keep) : Content() / "shots";
    fs::create_directories(folder_);
  }
  // Writes the picture and checks that it differs from the one before.
  void Shot(const std::string& name) {
    engine::render::DrawList frame;
    Tree().BuildDrawList(frame);
    renderer_.Draw(frame);
    const fs::path file = folder_ / (name + ".png");
    ASSERT_TRUE(renderer_.SavePng(file)) << name;
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!last_.empty()) {
      EXPECT_NE(bytes, last_) << name << " looks like the picture before it";
    }
    last_ = std::move(bytes);
  }
  void Press(const std::string& path) {
    ButtonAt(path).Press();
    Frames(40);
  }

  engine::sdl::SoftwareRenderer renderer_{&log};
  fs::path folder_;
  std::string last_;
};

TEST_F(PanelScreenshots, TheOptionsScreenAndTheTestPanel) {
  OpenMainMenu("Mara");
  Frames(40);
  Shot("main-menu-before-options");
  Press("Canvas/MainMenu/ButtonOptions");
  Press("Canvas/Options/Panel/Sound");  // off: the crossed speaker
  At("Canvas/Options/Panel/Ccpa").GetComponent<engine::Toggle>()->SetIsOn(false);
  Frames(2);
  EXPECT_FALSE(game::SoundManager::soundOn);
  Shot("options-panel");
  Press("Canvas/Options/Panel/Close");

  // The tester, on the main menu opened again: the frame-rate display, the
  // switch, the panel on chapter 2, a jump to scene_90a with its item buttons.
  OpenMainMenu(devpaneltest::kAccessName);
  ASSERT_TRUE(Shown("Canvas/HUDFPS"));
  Press(HelpTest::kSwitch);
  Panel().SetChapNum();
  Panel().SetChapNum();
  Press(SceneButton(0));
  ASSERT_TRUE(Panel().LastJumpMade());
  Frames(40);
  EXPECT_NE(TextAt("Canvas/HUDFPS").find(" FPS\nMainMenu"), std::string::npos) << TextAt("Canvas/HUDFPS");
  Shot("test-panel");
}

}  // namespace

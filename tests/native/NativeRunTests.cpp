// What one run of the program sets up: settings with their overrides, the
// developer access name, the desktop host with its overlays, the scripted
// connectivity and the URL opener.

#include <sstream>

#include "NativeFixture.h"
#include "engine/script/ScriptDriver.h"
#include "native/NativeRun.h"
#include "native/NativeScriptLines.h"
#include "../common/TempFolder.h"

namespace nativetest {
namespace {

class Run : public NativeTest {
 protected:
  Run() {
    std::filesystem::copy_file(std::filesystem::path(SG_SOURCE_DIR) / "content/settings.xml", Content() / "settings.xml");
  }
  ~Run() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
  game::NativeRunOptions Options() {
    return {Tree(), *resources, log, dataFolder, true, {}, nullptr};
  }
  std::filesystem::path dataFolder = testsupport::NewTempFolder("native-run");
};

TEST_F(Run, SetsUpTheHostTheSourceAndTheSettings) {
  engine::script::ScriptDriver driver;
  game::AddNativeScriptLines(driver);
  std::ostringstream err;
  const auto script = driver.Parse("settings desktopStartAdSeconds \"1\"\n", err);
  ASSERT_TRUE(script);
  auto options = Options();
  options.settingOverrides = {{"desktopIsEU", "true"}, {"webSite", "not an address"}};
  options.script = &*script;
  {
    game::NativeRun run(std::move(options));
    ASSERT_EQ(run.Problems().size(), 1U);
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "SETTINGS: \"webSite\" is address"));
    EXPECT_EQ(engine::Settings::Current().Seconds("desktopStartAdSeconds"), 1.0F);
    EXPECT_EQ(engine::Settings::Current().Flag("desktopIsEU"), true);
    EXPECT_NE(game::MoxalineCMS::Desktop(), nullptr);
    EXPECT_NE(Tree().Find("DesktopHost/StartAd"), nullptr);
    EXPECT_NE(dynamic_cast<platform::net::ScriptedConnectivity*>(&platform::net::Connectivity()), nullptr);

    Open("Loading");
    int startAdsOver = 0;
    const auto token = game::MoxalineCMS::OnStartAdFinished.Subscribe([&] { ++startAdsOver; });
    game::MoxalineCMS::EnableAds("enable");
    Frames(2);
    EXPECT_TRUE(Shown("DesktopHost/StartAd"));
    Tree().Frame(1.1F);
    EXPECT_EQ(startAdsOver, 0);  // the card has closed; its message waits for the frame's end
    run.BetweenFrames();
    EXPECT_EQ(startAdsOver, 1);
    EXPECT_FALSE(Shown("DesktopHost/StartAd"));
    game::MoxalineCMS::OnStartAdFinished.Unsubscribe(token);

    // The developer switch follows the settings' access name, never logged.
    bool developer = false;
    game::GlobalVariables::SetDeveloperSwitch([&](bool on) { developer = on; });
    game::GlobalVariables::SetMyName("Quillbox");
    EXPECT_TRUE(developer);
    for (const auto& line : sink->Lines()) EXPECT_EQ(line.text.find("Quillbox"), std::string::npos) << line.text;
    game::GlobalVariables::SetDeveloperSwitch(nullptr);

    Tree().App().OpenURL("market://details?id=com.example.orchid");
    EXPECT_TRUE(Logged("APP: open https://store.example.com/apps/details?id=com.example.orchid"));
    Tree().App().OpenURL("file:///etc/passwd");
    EXPECT_TRUE(Logged("APP: not opened \"file:///etc/passwd\": only https, http, mailto and market addresses"));
  }
  // Gone with the run: the plain recorder and no settings.
  EXPECT_TRUE(game::MoxalineCMS::Desktop()->Calls().empty());
  EXPECT_FALSE(engine::Settings::Current().Has("desktopIsEU"));
  game::GlobalVariables::SetDeveloperAccessName("");
}

}  // namespace
}  // namespace nativetest

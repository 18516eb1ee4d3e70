// The connectivity and personalised-ads panels take their texts from the
// language manager (positions 25 to 29 and "Play offline"), shaped for
// display in Arabic and Persian, and follow a change of language while shown.

#include "ShellAppFixture.h"

#include <set>

#include "localisation/DisplayText.h"
#include "platform/rtl/RightToLeft.h"
#include "shell/InternetPanels.h"

namespace {

using game::LanguageManager;
using shellapptest::ShellAppTest;

constexpr const char* kAds = "Canvas/Panels/PersonalizedAdsPanel";
constexpr const char* kNoInternet = "Canvas/Panels/NoInternetPanel";

class PanelTexts : public ShellAppTest {
 protected:
  // The base constructor installs a whole new Settings object, so the flag can only be added once
  // it is done. The scene tree is not built until Open, which leaves time for this.
  PanelTexts() {
    engine::Settings::Current().Set("offerPlayOffline", engine::SettingKind::Flag, "true");
  }
  // At throws when a path has no object, so this needs a scene opened before it.
  void ShowBoth() {
    At(kAds).SetActive(true);
    At(kNoInternet).SetActive(true);
  }
  // Every text of both panels with the interface text it shows, in logical order.
  std::vector<std::pair<std::string, std::string>> Expected() {
    // The texts are read at the time of the call and copied into the result. Call this after the
    // language under test is in force; a list kept over a language change still holds the old
    // texts.
    const game::InterfaceTexts& t = LanguageManager::texts;
    return {{std::string(kAds) + "/Card/adPersonalizationQuestion", t.adsQuestion},
            {std::string(kAds) + "/Card/Continue/yesContinue", t.yesContinue},
            {std::string(kAds) + "/Card/Exit/noExitApp", t.noExit},
            {std::string(kNoInternet) + "/Card/noInternet", t.noInternet},
            {std::string(kNoInternet) + "/Card/Exit/exitApp", t.exit},
            {std::string(kNoInternet) + "/Card/PlayOffline/playOffline",
             std::string(game::PlayOfflineText(LanguageManager::chosenLanguage))}};
  }
};

TEST_F(PanelTexts, EnglishTextsAsTheLanguageFileHoldsThem) {
  Prefs().SetString("choosenLanguage", "_usa");
  Open("MainMenu");
  ShowBoth();
  // The literals here and below pin the real wording. The loop alone compares the panels with the
  // manager's own texts, and would pass if a wrong text had been loaded into both.
  EXPECT_EQ(TextAt(std::string(kNoInternet) + "/Card/noInternet"), "No Internet connection!\nPlease turn on your data or WiFi.");
  EXPECT_EQ(TextAt(std::string(kNoInternet) + "/Card/PlayOffline/playOffline"), "Play offline");
  for (const auto& [path, text] : Expected()) EXPECT_EQ(TextAt(path), text) << path;
}

TEST_F(PanelTexts, ArabicAndPersianTextsAreShapedForDisplay) {
  for (const char* language : {"_ar", "_ir"}) {
    SCOPED_TRACE(language);
    // The preference has to be stored before Open, because the language is chosen as the scene
    // starts.
    Prefs().SetString("choosenLanguage", language);
    Open("MainMenu");
    ShowBoth();
    // Stops the test at once, since the comparisons below prove nothing in another language.
    ASSERT_EQ(LanguageManager::chosenLanguage, language);
    for (const auto& [path, logical] : Expected()) {
      EXPECT_EQ(TextAt(path), platform::ShapeRightToLeft(logical)) << path;
      // Without this, a shaping function that returned its input unchanged would satisfy the line
      // above.
      EXPECT_NE(TextAt(path), logical) << path << ": shown as stored, unshaped";
    }
    EXPECT_EQ(On<engine::Text>(std::string(kAds) + "/Card/adPersonalizationQuestion").font, LanguageManager::kFallBackFamily);
    At(kAds).SetActive(false);
    At(kNoInternet).SetActive(false);
  }
}

TEST_F(PanelTexts, AShownPanelFollowsALanguageChangeAndItsFonts) {
  Prefs().SetString("choosenLanguage", "_usa");
  Open("MainMenu");
  ShowBoth();
  const std::string question = std::string(kAds) + "/Card/adPersonalizationQuestion";
  // A copy and not a reference, because the component's font changes with the next press.
  const std::string startFont = On<engine::Text>(question).font;
  Press("Canvas/Options/Panel/LanguageHolder/_ru");
  EXPECT_EQ(TextAt(question), "Включить персонализацию рекламы?");
  EXPECT_EQ(TextAt(std::string(kNoInternet) + "/Card/PlayOffline/playOffline"), "Играть офлайн");
  EXPECT_EQ(On<engine::Text>(question).font, LanguageManager::kFallBackFamily);
  Press("Canvas/Options/Panel/LanguageHolder/_usa");
  EXPECT_EQ(TextAt(question), "Do you want to turn on Ad Personalization?");
  EXPECT_EQ(On<engine::Text>(question).font, startFont) << "the font it had at first comes back";
}

TEST(PlayOfflineText, EveryShippedLanguageHasItsOwnAndAnUnknownOneGetsEnglish) {
  const char* languages[] = {"_usa", "_eng", "_srb", "_ru", "_fr", "_de", "_es", "_pt",
                             "_ita", "_tr", "_pl", "_el", "_hols", "_br", "_ar", "_ir"};
  // The set drops repeated texts. It holds views and not copies, so the texts must outlive the
  // loop.
  std::set<std::string_view> distinct;
  for (const char* language : languages) {
    EXPECT_FALSE(game::PlayOfflineText(language).empty()) << language;
    distinct.insert(game::PlayOfflineText(language));
  }
  // Sixteen names with at least twelve texts leave room for four repeats, while a function that
  // gave English to all would yield a size of 1.
  EXPECT_GE(distinct.size(), 12U) << "not one text under sixteen names";
  EXPECT_EQ(game::PlayOfflineText("_xx"), "Play offline");
  EXPECT_EQ(game::PlayOfflineText(""), "Play offline");
}

}  // namespace

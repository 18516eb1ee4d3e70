// The options screen: the sound button and its pictures, the language
// buttons (the stored one at start, an unknown one, the scenes' items
// dropped), the player's name, and the two consent toggles (on when never
// stored, the host told only of a player's choice, a choice the host did not
// get taken back).

#include "ShellAppFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "shell/AplicationOptionController.h"
#include "story/StoryBook.h"

namespace {

using game::AplicationOptionController;
using game::GlobalVariables;
using shellapptest::ShellAppTest;

constexpr const char* kOptions = "Canvas/Options";

// A host that cannot be reached: every call fails, as a missing activity would.
class UnreachableHost final : public game::NativeHost {
 public:
  // The method name is noted before the call is refused, so a test can tell a choice that was sent
  // and failed from one that was never sent.
  bool CallMethod(const game::HostCall& call) override {
    calls.push_back(call.method);
    return false;
  }
  std::vector<std::string> calls;
};

class OptionsScreen : public ShellAppTest {
 protected:
  // Looked up by path at each call and not kept, so it finds the component in the scene that is
  // open now.
  AplicationOptionController& Options() { return On<AplicationOptionController>(kOptions); }
  engine::Toggle& Toggle(const char* name) { return On<engine::Toggle>(std::string(kOptions) + "/Panel/" + name); }
  std::string Picture(const std::string& path) {
    const auto& sprite = On<engine::Image>(path).sprite;
    return sprite ? sprite->name : "<none>";
  }
};

// ---------------------------------------------------------------- sound

TEST_F(OptionsScreen, TheSoundButtonShowsAndSwitchesTheSetting) {
  Open("MainMenu");
  EXPECT_EQ(Picture("Canvas/Options/Panel/Sound/Icon"), "SoundOn");
  Press("Canvas/Options/Panel/Sound");
  EXPECT_FALSE(game::SoundManager::soundOn);
  // The default of -1 tells a setting that was never written from one stored as off, which is 0.
  EXPECT_EQ(Prefs().GetInt("SoundOn", -1), 0);
  EXPECT_EQ(Picture("Canvas/Options/Panel/Sound/Icon"), "SoundOff");
  EXPECT_EQ(TextAt("Canvas/Options/Panel/Sound/Text"), "Sound OFF") << "the label follows the switch too";
  Press("Canvas/Options/Panel/Sound");
  EXPECT_TRUE(game::SoundManager::soundOn);
  EXPECT_EQ(Prefs().GetInt("SoundOn", -1), 1);
  EXPECT_EQ(Picture("Canvas/Options/Panel/Sound/Icon"), "SoundOn");
  EXPECT_EQ(TextAt("Canvas/Options/Panel/Sound/Text"), "Sound ON");
}

TEST_F(OptionsScreen, SoundStoredOffStartsWithTheOffPicture) {
  // The fixture leaves soundOn true, so the off picture can only come from the stored 0 being read
  // at start.
  Prefs().SetInt("SoundOn", 0);
  Open("MainMenu");
  EXPECT_EQ(Picture("Canvas/Options/Panel/Sound/Icon"), "SoundOff");
}

// ---------------------------------------------------------------- language

TEST_F(OptionsScreen, TheStoredLanguagesButtonIsChosenAtStart) {
  Prefs().SetString("choosenLanguage", "_ru");
  Open("MainMenu");
  EXPECT_EQ(Picture("Canvas/Options/Panel/CurrentLanguage"), "_ru");
  EXPECT_EQ(game::LanguageManager::chosenLanguage, "_ru");
  EXPECT_TRUE(Logged("Jezik za namestanje: _ru"));
}

TEST_F(OptionsScreen, AStoredLanguageWithoutAButtonLeavesThePictureAsItWas) {
  // The options panel has no button for this language, so there is no picture to take over and the
  // log line of the test above must be absent.
  Prefs().SetString("choosenLanguage", "_de");
  Open("MainMenu");
  EXPECT_EQ(Picture("Canvas/Options/Panel/CurrentLanguage"), "_eng") << "the scene's own picture";
  EXPECT_FALSE(Logged("Jezik za namestanje"));
}

TEST_F(OptionsScreen, ALanguageButtonSwitchesTheLanguageAndDropsEveryScenesItems) {
  Open("MainMenu");
  game::StoryBook& book = *GlobalVariables::storyBook;
  // Each scene gets one empty item first. Lists that were empty from the start would let the check
  // after the press pass without anything being dropped.
  for (auto& chapter : book.listChapter)
    for (auto& scene : chapter.listStoryScene) scene.listStoryItems.emplace_back();
  Press("Canvas/Options/Panel/LanguageHolder/_ar");
  EXPECT_EQ(game::LanguageManager::chosenLanguage, "_ar");
  EXPECT_EQ(Prefs().GetString("choosenLanguage"), "_ar");
  EXPECT_EQ(Picture("Canvas/Options/Panel/CurrentLanguage"), "_ar");
  for (const auto& chapter : book.listChapter)
    for (const auto& scene : chapter.listStoryScene) EXPECT_TRUE(scene.listStoryItems.empty()) << scene.nameScene;
  // This only shows that the label has left English; the shaped Arabic wording is not compared
  // here.
  EXPECT_NE(TextAt("Canvas/Options/Panel/Sound/Text"), "Sound ON") << "the label in the new language";
}

TEST_F(OptionsScreen, AnUnknownLanguageButtonShowsItsPictureButIsNotStored) {
  Prefs().SetString("choosenLanguage", "_usa");
  Open("MainMenu");
  Press("Canvas/Options/Panel/LanguageHolder/_xx");
  // The button is named "_xx" but carries the picture "_el", so the picture shown is the button's
  // own and not one looked up by the language name.
  EXPECT_EQ(Picture("Canvas/Options/Panel/CurrentLanguage"), "_el");
  EXPECT_EQ(Prefs().GetString("choosenLanguage"), "_usa");
  EXPECT_EQ(game::LanguageManager::chosenLanguage, "_xx") << "used until the next change, as the manager does";
  // A null button has to end in a log line and not in a crash.
  Options().SetLanguage(nullptr);
  EXPECT_TRUE(Logged("SetLanguage without a language button"));
}

// ---------------------------------------------------------------- name

TEST_F(OptionsScreen, SetNameTakesTheEntrysTextAndRefusesAnEmptyOne) {
  Open("MainMenu");
  On<engine::InputField>("Canvas/Options/Panel/Name").SetText("Lena");
  // SetName gets the object and looks for the text on it: the entry gives "Lena" here, and the
  // label further down gives its own text, "Mara".
  Options().SetName(&At("Canvas/Options/Panel/Name"));
  EXPECT_EQ(GlobalVariables::strMyName, "Lena");
  EXPECT_EQ(Prefs().GetString("myname"), "Lena");
  Options().SetName(&At("Canvas/Options/Panel/NameLabel"));
  EXPECT_EQ(GlobalVariables::strMyName, "Mara") << "a plain text serves as well";
  // The name is "Mara" by now, so an accepted empty entry would show up as a changed name.
  On<engine::InputField>("Canvas/Options/Panel/Name").SetText("");
  Options().SetName(&At("Canvas/Options/Panel/Name"));
  EXPECT_EQ(GlobalVariables::strMyName, "Mara");
  // The panel object itself has neither an entry nor a text, which is reported in the log.
  Options().SetName(&At("Canvas/Options/Panel"));
  EXPECT_TRUE(Logged("has no text entry or text"));
}

// ---------------------------------------------------------------- consent

TEST_F(OptionsScreen, TogglesShowTheStoredConsentWithoutTellingTheHost) {
  struct Case {
    const char* name;
    // An absent value means that the key is not stored at all, which is a different case from a
    // stored "False".
    std::optional<std::string> gdpr, ccpa;
    bool gdprOn, ccpaOn;
  };
  // Only the exact text "True" counts as given. In the last row "true" and "yes" are stored values
  // too, so the default of on does not apply and both toggles start off.
  const Case cases[] = {
      {"never stored", std::nullopt, std::nullopt, true, true},
      {"both refused", "False", "False", false, false},
      {"GDPR given, CCPA refused", "True", "False", true, false},
      {"a text of another spelling", "true", "yes", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one store, so both keys are removed first; otherwise a row without a value
    // would see the one before it.
    Prefs().DeleteKey("GDPR");
    Prefs().DeleteKey("CCPA");
    if (c.gdpr) Prefs().SetString("GDPR", *c.gdpr);
    if (c.ccpa) Prefs().SetString("CCPA", *c.ccpa);
    Open("MainMenu");
    EXPECT_EQ(Toggle("Gdpr").IsOn(), c.gdprOn);
    EXPECT_EQ(Toggle("Ccpa").IsOn(), c.ccpaOn);
  }
  // Checked after the loop, so it covers all four openings: setting a toggle from the store must
  // not pass for a choice by the player.
  EXPECT_TRUE(CallsOf("SetGDPRConsent").empty());
  EXPECT_TRUE(CallsOf("SetCCPAConsent").empty());
}

TEST_F(OptionsScreen, AStoredConsentOfAnotherKindCountsAsRefused) {
  // The key exists but holds a number, so it does not count as never stored. CCPA has no key at
  // all and therefore reads as given.
  Prefs().SetInt("GDPR", 1);
  EXPECT_FALSE(AplicationOptionController::StoredConsent("GDPR"));
  EXPECT_TRUE(AplicationOptionController::StoredConsent("CCPA"));
}

TEST_F(OptionsScreen, TheTogglesPassThePlayersChoiceToTheHost) {
  Open("MainMenu");
  // Nothing is stored, so both toggles start on and each SetIsOn below is a real change.
  Toggle("Gdpr").SetIsOn(false);
  Toggle("Ccpa").SetIsOn(false);
  Toggle("Ccpa").SetIsOn(true);
  EXPECT_EQ(CallsOf("SetGDPRConsent"), std::vector<std::string>{"SetGDPRConsent(false)"});
  // Off is sent as true and on as false, in the order of the two changes above. GDPR goes out with
  // the toggle's own value.
  EXPECT_EQ(CallsOf("SetCCPAConsent"), (std::vector<std::string>{"SetCCPAConsent(true)", "SetCCPAConsent(false)"}))
      << "the host's CCPA switch has the opposite sense";
  // The CCPA choice is stored by the screen itself, and the later of the two choices stays.
  EXPECT_EQ(Prefs().GetString("CCPA"), "True");
  EXPECT_FALSE(Prefs().HasKey("GDPR")) << "only the host's \"SetGDPR\" stores GDPR";
}

TEST_F(OptionsScreen, AChoiceTheHostDidNotGetIsTakenBack) {
  Open("MainMenu");
  auto host = std::make_unique<UnreachableHost>();
  // Taken before the pointer is moved away. The object itself does not move, so the reference
  // holds for as long as the host stays installed.
  UnreachableHost& unreachable = *host;
  game::MoxalineCMS::SetHost(std::move(host));
  Toggle("Gdpr").SetIsOn(false);
  Toggle("Ccpa").SetIsOn(false);
  // One call for each toggle: setting a toggle back to on must not go to the host as a second
  // choice.
  EXPECT_EQ(unreachable.calls, (std::vector<std::string>{"SetGDPRConsent", "SetCCPAConsent"}));
  EXPECT_TRUE(Toggle("Gdpr").IsOn());
  EXPECT_TRUE(Toggle("Ccpa").IsOn());
  // A CCPA choice that failed must leave no key behind, or the next start would show a refusal
  // that the host never got.
  EXPECT_FALSE(Prefs().HasKey("CCPA"));
  EXPECT_TRUE(Logged("the GDPR choice did not reach the host"));
  EXPECT_TRUE(Logged("the CCPA choice did not reach the host"));
}

}  // namespace

// The application object: the book read in the main menu only, the start-up
// pop-ups (each shown once, one after the other), progress saved on pause,
// every link from its setting, the problem report's mail link, the "Video"
// placement, analytics, the click sounds and the like-us panel.

#include "ShellAppFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "shell/Aplikacija.h"
#include "shell/MenuManager.h"
#include "story/StoryBook.h"

namespace {

using game::Aplikacija;
using game::GlobalVariables;
using shellapptest::ShellAppTest;

// Looks the object up on each call, since every scene brings its own and a kept reference would
// point at the old one. A scene must be open first, as the pointer is not checked.
Aplikacija& App() { return *Aplikacija::Instance(); }

// ---------------------------------------------------------------- the book and the pop-ups

TEST_F(ShellAppTest, OnlyTheMainMenuReadsTheBookAndShowsPopUps) {
  // Set before any scene opens and left in place by the first one, so the same request is carried
  // over into the main menu.
  Prefs().SetString(Aplikacija::kUpdateKey, "1");
  Open("Other");
  EXPECT_EQ(GlobalVariables::storyBook, nullptr);
  Wait(1);
  EXPECT_TRUE(Prefs().HasKey(Aplikacija::kUpdateKey)) << "a pop-up request waits for the main menu";
  ASSERT_NE(Aplikacija::Instance(), nullptr);

  Open("MainMenu");
  ASSERT_NE(GlobalVariables::storyBook, nullptr);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter.size(), 2U);
  Wait(1);
  EXPECT_FALSE(Prefs().HasKey(Aplikacija::kUpdateKey));
  EXPECT_EQ(Aplikacija::Instance()->Object().Path(), "Aplikacija") << "the new scene's object is the registered one";
}

TEST_F(ShellAppTest, BothPopUpKeysShowTheUpdateFirstThenThePromotionAndAreConsumed) {
  // Both requests are stored up front. Only the one being shown is consumed, so the promotion key
  // is still there until the update notice is closed.
  Prefs().SetString(Aplikacija::kUpdateKey, "yes");
  Prefs().SetString(Aplikacija::kPromotionKey, "bramble");
  Open("MainMenu");
  Wait(0.5F);
  EXPECT_TRUE(Shown("Canvas/PopUp/Panel"));
  EXPECT_TRUE(Shown("Canvas/PopUp/BtnUpdate"));
  EXPECT_EQ(TextAt("Canvas/PopUp/Panel/Text"), game::LanguageManager::texts.updatePopUp);
  EXPECT_FALSE(Prefs().HasKey(Aplikacija::kUpdateKey));
  EXPECT_TRUE(Prefs().HasKey(Aplikacija::kPromotionKey)) << "the promotion waits while the notice is open";
  EXPECT_TRUE(On<engine::Animator>("Canvas/PopUp").GetBool("IsOpen"));

  Press("Canvas/PopUp/BtnUpdateClose");
  // Long enough for the notice to close and for the same pop-up to open again with its other
  // panel.
  Wait(0.6F);
  EXPECT_TRUE(On<engine::Animator>("Canvas/PopUp").GetBool("IsOpen")) << "the pop-up opens again for the promotion";
  EXPECT_TRUE(Shown("Canvas/PopUp/PanelPromotion"));
  EXPECT_FALSE(Shown("Canvas/PopUp/Panel"));
  EXPECT_EQ(TextAt("Canvas/PopUp/PanelPromotion/Text"), game::LanguageManager::texts.bramble);
  EXPECT_FALSE(Prefs().HasKey(Aplikacija::kPromotionKey));
}

TEST_F(ShellAppTest, PopUpsWaitForAPanelOpenedBeforeThem) {
  Prefs().SetString(Aplikacija::kUpdateKey, "1");
  // The scene is loaded without letting time pass, so the other panel can be opened before the
  // first Wait gives the pop-up its chance.
  ASSERT_TRUE(Tree().LoadSceneNow("MainMenu"));
  // Opened in the same first frame, as the start-language screen is on a first launch.
  auto* menu = At("Canvas").GetComponent<game::MenuManager>();
  menu->PlayOpenAnimation(&On<engine::Animator>("Canvas/Other"));
  Wait(1);
  EXPECT_FALSE(On<engine::Animator>("Canvas/PopUp").GetBool("IsOpen"));
  EXPECT_TRUE(Prefs().HasKey(Aplikacija::kUpdateKey));
  menu->PlayOpenAnimation(&On<engine::Animator>("Canvas/Other"));  // closes it
  Wait(0.5F);
  EXPECT_TRUE(On<engine::Animator>("Canvas/PopUp").GetBool("IsOpen"));
  EXPECT_TRUE(Shown("Canvas/PopUp/BtnUpdate"));
  EXPECT_FALSE(Prefs().HasKey(Aplikacija::kUpdateKey));
}

TEST_F(ShellAppTest, PromotionKeysByTheirValue) {
  struct Case {
    const char* name;
    engine::PreferenceValue stored;
    bool opens;
    const char* logged;
  };
  const Case cases[] = {
      {"bramble", std::string("bramble"), true, nullptr},
      {"another title", std::string("orchid"), false, "no promotion pop-up opens for \"orchid\""},
      {"not a text", std::int32_t{3}, false, "\"ShowPopUpPromotion\" holds no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setter is chosen by the type the variant holds. It has to be if constexpr, as the lambda
    // is compiled for each type and a number would not fit SetString. A type other than these two
    // would store nothing.
    std::visit([&](const auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) Prefs().SetString(Aplikacija::kPromotionKey, v);
      else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int32_t>) Prefs().SetInt(Aplikacija::kPromotionKey, v);
    }, c.stored);
    // Opening the scene again for each case brings a new pop-up, so a panel opened by the case
    // before does not count.
    Open("MainMenu");
    Wait(0.5F);
    EXPECT_EQ(On<engine::Animator>("Canvas/PopUp").GetBool("IsOpen"), c.opens);
    EXPECT_FALSE(Prefs().HasKey(Aplikacija::kPromotionKey)) << "consumed whatever it held";
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
}

// ---------------------------------------------------------------- pause

TEST_F(ShellAppTest, PausingSavesEveryTimeAndResumingNever) {
  Open("MainMenu");
  // Chapter 1 is saved by the first pause. The change to 0 then has to survive a resume unsaved
  // and reach the preferences only with the second pause. The default of -1 tells a missing key
  // from a stored 0.
  GlobalVariables::storyBook->currentChapter = 1;
  Tree().SetPaused(true);
  EXPECT_EQ(Prefs().GetInt("currentChapter", -1), 1);
  Tree().SetPaused(false);
  GlobalVariables::storyBook->currentChapter = 0;
  Tree().SetPaused(false);
  EXPECT_EQ(Prefs().GetInt("currentChapter", -1), 1) << "resuming saves nothing";
  Tree().SetPaused(true);
  EXPECT_EQ(Prefs().GetInt("currentChapter", -1), 0);
  EXPECT_EQ(LoggedCount("...Save progress.."), 2);
  EXPECT_EQ(LoggedCount("Out of game"), 2);
  // Only a lower bound, because the second SetPaused(false) reaches a tree that is already
  // running.
  EXPECT_GE(LoggedCount("Back to game"), 1);
}

// ---------------------------------------------------------------- links

TEST_F(ShellAppTest, EveryLinkOpensItsSetting) {
  struct Case {
    void (Aplikacija::*open)();
    const char* setting;
  };
  // Pairs each method with the setting it must open, so two methods with swapped settings fail
  // here although both open something.
  const Case cases[] = {
      {&Aplikacija::MoreGames, "moreGamesUrlGooglePlay"},   {&Aplikacija::BramblePromotion, "storePageBramble"},
      {&Aplikacija::OrchidPromotion, "storePageOrchid"},    {&Aplikacija::OrchidHarbor, "storePageHarbor"},
      {&Aplikacija::PromotionDriftwood, "storePageDriftwood"}, {&Aplikacija::PromotionParley, "promotionParley"},
      {&Aplikacija::CrosspromotionMarquee, "promotionMarquee"}, {&Aplikacija::LikeUsOnFacebook, "facebookPage"},
      {&Aplikacija::LikeUsOnVKontakt, "vkontaktePage"},      {&Aplikacija::LikeUsOnTwitter, "twitterPage"},
      {&Aplikacija::LikeUsOnInstagram, "instagramPage"},     {&Aplikacija::LikeUsOnWeb, "webSite"},
      {&Aplikacija::LikeUsOnYouTube, "youtubeChannel"},      {&Aplikacija::GoToPrivacyPolicy, "privacyPolicyPage"},
  };
  Open("Other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    (App().*c.open)();
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), *engine::Settings::Current().Text(c.setting));
  }
  // One address per call: the check on the last entry alone would miss a method that opened two.
  EXPECT_EQ(Opened().size(), std::size(cases));
}

TEST_F(ShellAppTest, TheSceneObjectsStorePageWinsOverTheSetting) {
  // App() is asked again after each Open, so the second Rate runs on an object without an address
  // of its own and falls back to the setting.
  Open("MainMenu");  // its object sets rateUrlGooglePlay
  App().Rate();
  ASSERT_EQ(Opened().size(), 1U);
  EXPECT_EQ(Opened().back(), "https://scene.example.com/rate");
  Open("Other");  // this one does not
  App().Rate();
  EXPECT_EQ(Opened().back(), "market://details?id=test.rate");
}

TEST_F(ShellAppTest, ALinkWithoutItsSettingOpensNothingAndNamesOnlyTheSetting) {
  // Replaces the current settings with a set that holds a single address, which leaves the
  // Facebook link without one.
  engine::Settings settings;
  settings.Set("webSite", engine::SettingKind::Address, "https://secret.example/token=abc");
  engine::Settings::Install(std::move(settings));
  Open("Other");
  App().LikeUsOnFacebook();
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Logged("LikeUsOnFacebook opens nothing: the setting \"facebookPage\" is not set"));
  App().LikeUsOnWeb();
  EXPECT_EQ(Opened().size(), 1U);
  EXPECT_FALSE(Logged("token=abc")) << "addresses are settings, and settings are never logged";
  // A name that is not in the list of links is refused with false and logged by that name.
  EXPECT_FALSE(App().OpenLink("DropTables"));
  EXPECT_TRUE(Logged("\"DropTables\" is not a link of the application object"));
}

TEST_F(ShellAppTest, TheProblemReportIsAMailWithTheProductNameAsSubject) {
  Open("Other");
  App().ReportProblem();
  ASSERT_EQ(Opened().size(), 1U);
  EXPECT_EQ(Opened().back(), "mailto:support@test.example?subject=Story%20game");
}

// The function needs no scene, so this is a plain test.
TEST(ProblemReportLink, TheSubjectIsEncodedAndOnlyMailAddressesServe) {
  struct Case {
    const char* address;
    const char* product;
    std::optional<std::string> link;
  };
  // The subject joins with ? or, when the address already has a query, with &. The product name is
  // encoded byte by byte as UTF-8, which is why one accented letter gives two escapes such as
  // %C4%8C. An empty name leaves the subject out, and an address of another scheme or without a
  // recipient gives no link.
  const Case cases[] = {
      {"mailto:help@x.example", "Story game", "mailto:help@x.example?subject=Story%20game"},
      {"mailto:help@x.example?cc=team@x.example", "Story", "mailto:help@x.example?cc=team@x.example&subject=Story"},
      // A product name cannot add fields or recipients of its own.
      {"mailto:help@x.example", "A&cc=evil@y.example", "mailto:help@x.example?subject=A%26cc%3Devil%40y.example"},
      {"mailto:help@x.example", "Čarobna priča", "mailto:help@x.example?subject=%C4%8Carobna%20pri%C4%8Da"},
      {"mailto:help@x.example", "", "mailto:help@x.example"},
      {"https://help.example/form", "Story", std::nullopt},
      {"mailto:", "Story", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(game::ProblemReportLink(c.address, c.product), c.link) << c.address << " " << c.product;
}

// ---------------------------------------------------------------- ads, analytics, sounds

TEST_F(ShellAppTest, PlayVideoStartsTheVideoPlacement) {
  Open("Other");
  App().PlayVideo();
  EXPECT_EQ(CallsOf("startAction"), std::vector<std::string>{"startAction(\"Video\")"});
}

TEST_F(ShellAppTest, EventsGoOutWithoutThePlayersNameAndTheEndMenusWithTheChapterPosition) {
  Open("MainMenu");
  // The name has to be known before the event is sent, as it is looked for in the event's text and
  // replaced by (name). The end menu's event gets the current chapter, here 1, added at its end.
  GlobalVariables::SetMyName("Mara");
  App().FlurryEvent("Liked_Mara_3");
  GlobalVariables::storyBook->currentChapter = 1;
  App().FlurryEventFromEndMenu("EndMenu_WatchVideo_");
  EXPECT_EQ(CallsOf("flurryAnalytics"), (std::vector<std::string>{"flurryAnalytics(\"Liked_(name)_3\")",
                                                                   "flurryAnalytics(\"EndMenu_WatchVideo_1\")"}));
  EXPECT_FALSE(Logged("Mara_3"));
}

TEST_F(ShellAppTest, AnEndMenuEventPastTheLastChapterKeepsTheReadingPosition) {
  Open("MainMenu");
  {
    game::StoryBook& book = *GlobalVariables::storyBook;
    // The book has two chapters, 0 and 1, so 2 names none. The event must still carry the 2, and
    // sending it must not pull the position back into range.
    book.currentChapter = 2;  // past the last chapter, as after the story's end
    book.currentScene = 1;
    App().FlurryEventFromEndMenu("EndMenu_MoreGames_");
    EXPECT_EQ(book.currentChapter, 2);
    EXPECT_EQ(book.currentScene, 1);
  }
  EXPECT_EQ(CallsOf("flurryAnalytics"), std::vector<std::string>{"flurryAnalytics(\"EndMenu_MoreGames_2\")"});
  // The reference to the book ended with the block above, so nothing points at it once it is
  // destroyed here.
  GlobalVariables::storyBook.reset();
  App().FlurryEventFromEndMenu("EndMenu_MoreGames_");
  EXPECT_TRUE(Logged("is not sent: there is no story book"));
}

TEST_F(ShellAppTest, TheThreeClickSoundsPlayTheirEffects) {
  Open("MainMenu");
  App().SoundClick();
  // Played twice so that a count of 2 shows each call reaching its own source and not one of the
  // other two.
  App().SoundChoiceser();
  App().SoundChoiceser();
  App().SoundNext();
  EXPECT_EQ(On<engine::AudioSource>("SoundManager/Click_Interface").PlayCount(), 1);
  EXPECT_EQ(On<engine::AudioSource>("SoundManager/Click_Choiceser").PlayCount(), 2);
  EXPECT_EQ(On<engine::AudioSource>("SoundManager/Click_Next").PlayCount(), 1);
  game::SoundManager::SoundOff();
  App().SoundClick();
  EXPECT_EQ(On<engine::AudioSource>("SoundManager/Click_Interface").PlayCount(), 1) << "silent while sound is off";
}

// ---------------------------------------------------------------- like us

TEST_F(ShellAppTest, ShowHideLikeUsTwiceLeavesThePanelClosed) {
  Open("MainMenu");
  auto& panel = On<engine::Animator>("Canvas/LikeUs");
  App().ShowHideLikeUs(&panel);
  EXPECT_TRUE(panel.GetBool("IsOpen"));
  EXPECT_TRUE(App().isShowLikeUs);
  // Lets the opening finish before the panel is closed. IsOpen and the flag change at once, but
  // the state name reaches Closed only after time has passed, hence the second wait.
  Wait(0.5F);
  App().ShowHideLikeUs(&panel);
  EXPECT_FALSE(panel.GetBool("IsOpen"));
  EXPECT_FALSE(App().isShowLikeUs);
  Wait(0.5F);
  EXPECT_EQ(panel.CurrentStateName(), "Closed");
  // Without an animator the call must not flip the flag, or the next real call would try to close
  // a panel that never opened.
  App().ShowHideLikeUs(nullptr);
  EXPECT_FALSE(App().isShowLikeUs) << "no animator: nothing opens and the flag stays";
}

}  // namespace

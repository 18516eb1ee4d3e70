// The bundled main menu: the first launch, the chapter row, the preview's
// schedule and countdown, the mended free unlocks, the back key and input.

#include "MenusFixture.h"

#include "chapters/ScenaControler.h"
#include "chapters/ScrolItemChapter.h"
#include "shell/PopUpManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEventDispatcher.h"
#include "story/StoryBook.h"

namespace menustest {
namespace {

using game::ChapterStatus;
using game::GlobalVariables;

game::ScrolItemChapter& EntryOf(engine::SceneObject& object) { return *object.GetComponent<game::ScrolItemChapter>(); }

TEST_F(MenusTest, TheFirstLaunchOffersTheLanguagesOnceAndTheRowShowsTheBook) {
  OpenMainMenu();
  Wait(0.5F);
  EXPECT_EQ(At("Canvas/StartLanguage").GetComponent<engine::Animator>()->CurrentStateName(), "Open");
  EXPECT_TRUE(sink->Contains("Prikazujem startni screen za jezike!!!"));
  // Chapters 1 to 3 and the promotion entry; chapter 4 is in state End.
  ASSERT_EQ(Entries().size(), 4U);
  EXPECT_EQ(TextAt(std::string(kRow) + "/Entry_1/Chapter/Text"), "Chapter 1");
  EXPECT_EQ(Prefs().GetString("choosenLanguage"), "_usa");

  // The next opening does not offer them again.
  ASSERT_TRUE(Tree().LoadSceneNow("MainMenu"));
  Wait(0.5F);
  EXPECT_EQ(At("Canvas/StartLanguage").GetComponent<engine::Animator>()->CurrentStateName(), "Closed");
}

TEST_F(MenusTest, ChoosingALanguageStoresItAndEveryBinderAndEntryFollows) {
  OpenMainMenu();
  Wait(0.5F);
  Press("Canvas/StartLanguage/Panel/LanguageHolder/_ru");
  EXPECT_EQ(Prefs().GetString("choosenLanguage"), "_ru");
  EXPECT_EQ(TextAt("Canvas/StartLanguage/Panel/Prompt"), game::LanguageManager::texts.chooseLanguage);
  EXPECT_NE(game::LanguageManager::texts.chooseLanguage, "Choose story language:");
  EXPECT_EQ(At("Canvas/StartLanguage/Panel/Prompt").GetComponent<engine::Text>()->font, "DejaVu Sans");
  EXPECT_EQ(TextAt(std::string(kRow) + "/Entry_1/Chapter/Text"), game::LanguageManager::texts.chapter + " 1");
  // Back to a language of the regular font: every bound text has its first font again.
  game::LanguageManager::Instance()->SetChangeLanguageSceneMenu("_usa");
  EXPECT_EQ(At("Canvas/StartLanguage/Panel/Prompt").GetComponent<engine::Text>()->font, "");
  EXPECT_EQ(TextAt("Canvas/StartLanguage/Panel/Prompt"), "Choose story language:");
}

TEST_F(MenusTest, TheRowNeverShowsChaptersInStateEnd) {
  OpenMainMenu();
  GlobalVariables::storyBook->listChapter[1].state = ChapterStatus::End;
  At("Canvas").GetComponent<game::ScenaControler>()->RefreshChapterInterface();
  Frames(1);
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(EntryOf(*entries[0]).Chapter()->name, "1");
  EXPECT_EQ(EntryOf(*entries[1]).Chapter()->name, "3");
  EXPECT_EQ(EntryOf(*entries[2]).Chapter()->name, "More");
}

TEST_F(MenusTest, AFreshInstallSchedulesWhenTheFirstTrustedTimeArrives) {
  OpenMainMenu();  // before the connectivity manager's first answer
  EXPECT_FALSE(Prefs().HasKey("Chapter_3"));
  // Chapter 3 waits for the connection: no free unlock.
  EntryOf(*Entries()[2]).OnClick();
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Lock);
  EXPECT_EQ(TextAt("Canvas/ChapterPreview/Panel/Slider/TextTime"), "Waiting for the connection…");

  Online();
  game::InternetManager::OnServerTime.Raise();
  EXPECT_EQ(Prefs().GetString("Chapter_3"), "08/08/2019 14:03:00");
  // Shown again with its wait; only the chapter after the last finished one counts down, so its text is cleared.
  EXPECT_EQ(Preview().TimeTillUnlock(), std::chrono::hours{72});
  EXPECT_EQ(TextAt("Canvas/ChapterPreview/Panel/Slider/TextTime"), "");
  EXPECT_FALSE(Preview().CountingDown());
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Lock);
  // A second trusted time writes nothing new.
  Online(kServerTime + std::chrono::hours{30});
  game::InternetManager::OnServerTime.Raise();
  EXPECT_EQ(Prefs().GetString("Chapter_3"), "08/08/2019 14:03:00");
}

TEST_F(MenusTest, ALockedChaptersPreviewCountsDownAndUnlocksWhenTheWaitIsOver) {
  Online();
  Prefs().SetString("Finished_2", "End");
  Prefs().SetString("Chapter_3", "08/05/2019 14:03:03");
  OpenMainMenu();
  EXPECT_EQ(GlobalVariables::lastPlayed, 2);
  engine::SceneObject& third = *Entries()[2];
  EntryOf(third).OnClick();
  EXPECT_EQ(TextAt("Canvas/ChapterPreview/Panel/Title"), "Chapter 3");
  EXPECT_EQ(TextAt("Canvas/ChapterPreview/Panel/Slider/TextTime"), "00:03");
  EXPECT_NEAR(At("Canvas/ChapterPreview/Panel/Slider").GetComponent<engine::Slider>()->Value(), 1.0F, 0.01F);
  EXPECT_TRUE(Preview().CountingDown());
  Wait(5);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Unlock);
  EXPECT_FALSE(Preview().CountingDown());
  EXPECT_EQ(Prefs().GetInt("ChapterStatus_2"), 0);
}

TEST_F(MenusTest, OpeningAnotherPreviewStopsTheRunningCountdown) {
  Online();
  Prefs().SetString("Finished_2", "End");
  Prefs().SetString("Chapter_3", "08/05/2019 14:03:05");
  OpenMainMenu();
  GlobalVariables::storyBook->listChapter[3].state = ChapterStatus::Lock;  // chapter 4, End in the book
  At("Canvas").GetComponent<game::ScenaControler>()->RefreshChapterInterface();
  Frames(1);
  EntryOf(*Entries()[2]).OnClick();
  ASSERT_TRUE(Preview().CountingDown());
  // Chapter 4 has no moment: its wait is over at once, which must not end chapter 3's wait.
  EntryOf(*Entries()[3]).OnClick();
  EXPECT_FALSE(Preview().CountingDown());
  Wait(2);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Lock);
}

TEST_F(MenusTest, TheBackKeyClosesAnOpenPopUpAndIsIgnoredWhileInputIsOff) {
  OpenMainMenu();
  Wait(0.5F);
  Press("Canvas/StartLanguage/Panel/LanguageHolder/_usa");
  auto* popUp = At("Canvas/PopUp").GetComponent<game::PopUpManager>();
  popUp->ShowFinishPrevious();
  Wait(0.5F);
  EXPECT_EQ(At("Canvas/PopUp").GetComponent<engine::Animator>()->CurrentStateName(), "Open");
  game::Input::TurnOffUserInteraction();
  Tree().PushInput(engine::KeyEvent{engine::kKeyBack, "Escape", true});
  Frames(1);
  Tree().PushInput(engine::KeyEvent{engine::kKeyBack, "Escape", false});
  Frames(1);
  EXPECT_FALSE(sink->Contains("Radimo escape"));
  EXPECT_EQ(game::Input::mousePosition, game::Input::outsite);
  EXPECT_EQ(engine::UiEventDispatcher::Current(Tree()), nullptr);
  game::Input::TurnOnUserInteraction();
  ASSERT_NE(engine::UiEventDispatcher::Current(Tree()), nullptr);
  Tree().PushInput(engine::KeyEvent{engine::kKeyBack, "Escape", true});
  Frames(1);
  EXPECT_TRUE(sink->Contains("Radimo escape za popUp!!!"));
  Wait(0.5F);
  EXPECT_EQ(At("Canvas/PopUp").GetComponent<engine::Animator>()->CurrentStateName(), "Closed");
}

TEST_F(MenusTest, AStoredStatusOutsideTheEnumerationKeepsTheBooksState) {
  Prefs().SetInt("ChapterStatus_2", 42);
  OpenMainMenu();
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Lock);
  EXPECT_TRUE(sink->Contains("which is no chapter status"));
  EXPECT_EQ(Prefs().GetInt("ChapterStatus_2"), 42);
}

}  // namespace
}  // namespace menustest

// The end menu's single entry and its preview, and the notification tables
// with their host calls.

#include "MenusFixture.h"

#include "chapters/NotificationLogic.h"
#include "chapters/ScrolItemChapter.h"
#include "story/StoryBook.h"

namespace menustest {
namespace {

using game::ChapterStatus;
using game::GlobalVariables;

// Both halves of the entry's life are covered: what it shows as soon as the menu is open, and what
// has changed once the end-menu delay has run out.
class EndMenuTest : public MenusTest {
 protected:
  // The end menu after the chapter at index - 1, with the book built as the main menu builds it.
  void OpenEndMenuAt(int index) {
    // SetStoryBook builds the book anew, so currentChapter can only be set after it, and both must
    // be in place before the scene loads. A chapter state changed before this helper runs would be
    // lost.
    GlobalVariables::SetStoryBook();
    GlobalVariables::storyBook->currentChapter = index;
    GlobalVariables::isFirstSceneLoaded = true;
    ASSERT_TRUE(Tree().LoadSceneNow("EndMenu"));
    Frames(1);
  }
};

// The index counts from 0 and the titles from 1: index 1 is listChapter[1], shown as "Chapter 2"
// and stored as lastPlayed 2. The state is checked on both sides of the wait, which shows that the
// unlock belongs to the delayed step and not to opening the menu.
TEST_F(EndMenuTest, AfterChapterOneTheEntryShowsChapterTwoAndUnlocksIt) {
  Online();
  OpenEndMenuAt(1);
  EXPECT_EQ(TextAt("Canvas/MainMenu/ButtonEmpty/Chapter/Text"), "Chapter 2");
  EXPECT_EQ(TextAt("Canvas/MainMenu/Finish/Title"), "THE END");
  EXPECT_FALSE(At("Canvas/MainMenu/PromotionHarbor").ActiveSelf());
  EXPECT_EQ(GlobalVariables::lastPlayed, 2);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[1].state, ChapterStatus::Lock);
  Wait(0.6F);  // the end-menu delay
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[1].state, ChapterStatus::Unlock);
  EXPECT_FALSE(At("Canvas/MainMenu/ButtonEmpty/ImgLock").ActiveSelf());
}

// The preferences are written before the menu opens. "1 day(s) 2h" places the test clock about 26
// hours before the stored time, which is read month first.
TEST_F(EndMenuTest, AfterChapterTwoChapterThreeCountsDownWithTheVideoOffer) {
  Online();
  Prefs().SetString("Finished_2", "End");
  Prefs().SetString("Chapter_3", "08/06/2019 16:03:00");
  OpenEndMenuAt(2);
  // This has to follow OpenEndMenuAt, which rebuilds the book, and come before the wait, so that
  // the delayed step finds chapter 2 unlocked.
  GlobalVariables::storyBook->listChapter[1].state = ChapterStatus::Unlock;
  Wait(0.6F);
  EXPECT_TRUE(At("Canvas/MainMenu/ButtonEmpty/Slider").ActiveSelf());
  EXPECT_EQ(TextAt("Canvas/MainMenu/ButtonEmpty/Slider/TextTime"), "1 day(s) 2h");
  EXPECT_TRUE(At("Canvas/MainMenu/ButtonEmpty/ButtonWatchVideo").ActiveSelf());
  EXPECT_EQ(TextAt("Canvas/MainMenu/ButtonEmpty/ButtonWatchVideo/Counter"), "0/3");
  // The video's reward is aimed at the chapter shown, by its number counted from 1: index 2 gives
  // 3.
  EXPECT_EQ(game::MoxalineCMS::rewardTarget->SelectedChapterNumber(), 3);
}

// Unlike the two tests above, this one never calls Online(). The stored time alone must then
// neither unlock chapter 3 nor start a countdown.
TEST_F(EndMenuTest, WithoutATrustedClockNothingUnlocksAndThePreviewSaysSo) {
  OpenEndMenuAt(2);
  Prefs().SetString("Chapter_3", "08/06/2019 16:03:00");
  Wait(0.6F);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, ChapterStatus::Lock);
  EXPECT_EQ(TextAt("Canvas/MainMenu/ButtonEmpty/Slider/TextTime"), "Waiting for the connection…");
}

TEST(NotificationTables, IdsTextsAndDelaysFollowTheTables) {
  game::NotificationLogic notices;
  // The id is 1112330 plus the chapter number, up to chapter 20: chapter 8 gives 1112338, while 25
  // shares 1112350 with 20.
  EXPECT_EQ(notices.NotificationId("chapter2"), 1112332);
  EXPECT_EQ(notices.NotificationId("chapter8"), 1112338);
  EXPECT_EQ(notices.NotificationId("chapter20"), 1112350);
  EXPECT_EQ(notices.NotificationId("chapter25"), 1112350);
  EXPECT_EQ(notices.NotificationText("chapter5"), "Chapter unlocked.");
  EXPECT_EQ(notices.NotificationText("chapter8"), "Back to story!");
  EXPECT_EQ(notices.NotificationText("backGame"), "Back to story!");
  EXPECT_EQ(notices.DefaultDurationSeconds("4"), 300);
  EXPECT_EQ(notices.DefaultDurationSeconds("12"), 10800);
  // The values sit on both sides of each change of unit. 3599 is 59 * 60 + 59, the last in
  // minutes; 7260 is 2 * 3600 + 60, with the hours unpadded and the minutes in two digits.
  EXPECT_EQ(game::NotificationLogic::GetFormatedTime(59), "59 s");
  EXPECT_EQ(game::NotificationLogic::GetFormatedTime(60), "01:00 min");
  EXPECT_EQ(game::NotificationLogic::GetFormatedTime(3599), "59:59 min");
  EXPECT_EQ(game::NotificationLogic::GetFormatedTime(3600), "1:00 h");
  EXPECT_EQ(game::NotificationLogic::GetFormatedTime(7260), "2:01 h");
  EXPECT_EQ(game::NotificationLogic::CheckBitNumber(7), "07");
}

TEST_F(MenusTest, WaitingChaptersGetTheirNoticesAndAnUnlockCancelsOne) {
  Online();
  Prefs().SetString("Finished_2", "End");
  Prefs().SetString("Chapter_3", "08/05/2019 14:03:02");
  OpenMainMenu();
  // Calls made while the menu opened are dropped here, so that the ones checked below come from
  // the click.
  game::MoxalineCMS::Desktop()->Clear();
  auto* third = At(std::string(kRow)).Children()[3]->GetComponent<game::ScrolItemChapter>();
  ASSERT_EQ(third->Chapter()->name, "3");
  third->OnClick();
  ASSERT_FALSE(HostCalls().empty());
  EXPECT_EQ(HostCalls().back().method, "sendNotification");
  EXPECT_EQ(HostCalls().back().arguments.at(1).text, "2");
  // This is chapter 3's id, 1112330 + 3. The cancel below must carry the same one, or the host
  // would keep the notice.
  EXPECT_EQ(HostCalls().back().arguments.at(2).text, "1112333");
  // Long enough for the stored time to pass, so the chapter unlocks by itself and its notice is
  // withdrawn.
  Wait(4);
  EXPECT_EQ(HostCalls().back().method, "cancelNotification");
  EXPECT_EQ(HostCalls().back().arguments.at(0).text, "1112333");
}

}  // namespace
}  // namespace menustest

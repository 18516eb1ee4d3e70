// Panels opened one at a time, input only while a panel rests open, the
// row scrolling to the player's chapter, and a menu opened without the way in.

#include "MenusFixture.h"

#include "chapters/ScenaControler.h"
#include "chapters/Scroll.h"
#include "engine/anim/Animator.h"
#include "engine/ui/VisibilityGroup.h"
#include "shell/MenuManager.h"
#include "story/StoryBook.h"

namespace menustest {
namespace {

using game::ChapterStatus;
using game::GlobalVariables;

TEST_F(MenusTest, ThePanelCallTogglesAndTheLastPanelOpensAgain) {
  Prefs().SetInt("isAppStarted", 1);
  OpenMainMenu();
  auto& menu = *At("Canvas").GetComponent<game::MenuManager>();
  engine::Animator* options = At("Canvas/Options").GetComponent<engine::Animator>();
  engine::Animator* name = At("Canvas/InsertName").GetComponent<engine::Animator>();
  menu.PlayOpenAnimation(options);
  EXPECT_TRUE(options->GetBool("IsOpen"));
  // Its buttons take no input while it opens, and do once it rests open.
  Frames(2);
  EXPECT_FALSE(At("Canvas/Options").GetComponent<engine::VisibilityGroup>()->interactable);
  Wait(0.5F);
  EXPECT_TRUE(At("Canvas/Options").GetComponent<engine::VisibilityGroup>()->interactable);
  menu.PlayOpenAnimation(name);  // one panel at a time
  EXPECT_FALSE(options->GetBool("IsOpen"));
  EXPECT_TRUE(name->GetBool("IsOpen"));
  menu.PlayOpenAnimation(name);  // the same call closes it
  EXPECT_FALSE(name->GetBool("IsOpen"));
  menu.ShowLastAnimation();
  EXPECT_TRUE(name->GetBool("IsOpen"));
}

TEST_F(MenusTest, TheRowScrollsToThePlayersChapter) {
  Prefs().SetInt("isAppStarted", 1);
  OpenMainMenu();
  auto& book = *GlobalVariables::storyBook;
  auto& row = *At(kRow).GetComponent<game::Scroll>();
  book.listChapter[1].state = ChapterStatus::Unlock;
  book.listChapter[2].state = ChapterStatus::FreeToUnlock;
  book.listChapter[3].state = ChapterStatus::Lock;
  row.ScrollToLast();
  EXPECT_EQ(row.tempNameScrollTo, "3");
  // Two entries of 220 with spacing 16 and padding 20 before chapter 3.
  EXPECT_FLOAT_EQ(At(kRow).Rect().anchoredPosition.x, 16 + 20 - 2 * (16 + 220) - 220 * 0.25F);
  book.listChapter[0].state = ChapterStatus::Lock;
  At(kRow).Rect().anchoredPosition.x = 7;
  row.ScrollToLast();
  EXPECT_EQ(row.tempNameScrollTo, "");
  EXPECT_FLOAT_EQ(At(kRow).Rect().anchoredPosition.x, 7);
}

TEST_F(MenusTest, OpeningTheListTwiceInOneFrameLeavesTheSecondSet) {
  Prefs().SetInt("isAppStarted", 1);
  OpenMainMenu();
  auto* controller = At("Canvas").GetComponent<game::ScenaControler>();
  controller->RefreshChapterInterface();
  controller->RefreshChapterInterface();
  Frames(1);
  EXPECT_EQ(Entries().size(), 4U);
}

TEST_F(MenusTest, TheEndMenuOpenedWithoutTheWayInGoesToTheMainMenu) {
  ASSERT_TRUE(Tree().LoadSceneNow("EndMenu"));
  Frames(2);
  EXPECT_EQ(Tree().ActiveScene().name, "MainMenu");
}

}  // namespace
}  // namespace menustest

namespace menustest {
namespace {

TEST_F(MenusTest, TheDeveloperEntryShowsForTheAccessNameOnly) {
  game::GlobalVariables::SetDeveloperAccessName("Testerka");
  Prefs().SetInt("isAppStarted", 1);
  OpenMainMenu();
  EXPECT_FALSE(At("Canvas/MainMenu/TestON").ActiveSelf());
  game::GlobalVariables::SetMyName("Testerka");
  EXPECT_TRUE(At("Canvas/MainMenu/TestON").ActiveSelf());
  game::GlobalVariables::SetMyName("Mia");
  EXPECT_FALSE(At("Canvas/MainMenu/TestON").ActiveSelf());
}

}  // namespace
}  // namespace menustest

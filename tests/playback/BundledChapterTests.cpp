// The bundled chapter in this process, where a script cannot look: pictures
// on the stage, shaped text, and a whole branch played by a tireless player.

#include "PlaybackFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "platform/rtl/RightToLeft.h"
#include "playback/bubble/TextFormat.h"
#include "story/StoryBook.h"

namespace playbacktest {
namespace {

class BundledChapter : public PlaybackTest {
 protected:
  BundledChapter() { UseBundledContent(); }

  // Taps whatever can be tapped, taking answer `answer` at every choice, until `done` holds.
  void PlayUntil(const std::function<bool()>& done, int answer, float seconds = 120) {
    const std::string button = "Choiceser/BtnAnswer" + std::to_string(answer);
    ASSERT_TRUE(Until(
        [&] {
          if (done()) return true;
          if (Tree().Find("ButtonEOL") && Shown("ButtonEOL")) {
            Press("ButtonEOL");
          } else if (Tree().Find("ButtonNext") && Shown("ButtonNext")) {
            Press("ButtonNext");
          } else if (Tree().Find(button) && Shown(button) &&
                     At(button).GetComponent<engine::Animator>()->CurrentStateName() == "Open") {
            Press(button);
          }
          return done();
        },
        seconds));
  }
  bool InScene(const std::string& name) { return Tree().ActiveScene().name == name; }
};

TEST_F(BundledChapter, OutfitsAndHairstylesCarryIntoTheNextScene) {
  Play();
  PlayUntil([&] { return InScene("scene_2"); }, 0);
  Frames(2);
  EXPECT_EQ(SpriteAt("Actor_Me/Telo"), "Me_Party");
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Iza/Party"));
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Ispred/Party"));
  EXPECT_FALSE(ImageOn("Actor_Me/Kosa_Iza/Straight"));
  EXPECT_EQ(SpriteAt("Actor_Ana/Telo"), "Ana_Party");
  EXPECT_TRUE(ImageOn("Actor_Ana/Kosa_Iza/Pink"));
  EXPECT_EQ(Prefs().GetString("myclothes"), "Party");
  EXPECT_EQ(Prefs().GetString("myhair"), "Party");
}

TEST_F(BundledChapter, TheDanceBranchEndsTheChapterInTheEndMenu) {
  Play();
  PlayUntil([&] { return InScene("EndMenu"); }, 1);
  EXPECT_EQ(Prefs().GetString("NextScene_scene_2"), "3b");
  EXPECT_EQ(Prefs().GetString("Finished_1"), "End");
  EXPECT_EQ(Prefs().GetString("myclothes"), "Elegant");
  EXPECT_TRUE(sink->Contains("SCENE: loaded \"scene_3b\""));
  EXPECT_FALSE(sink->Contains("SCENE: loaded \"scene_3a\""));
  EXPECT_EQ(game::GlobalVariables::storyBook->currentChapter, 1);
  // The end menu of an early chapter has no promotion; its finish row takes the middle.
  Frames(1);
  EXPECT_FALSE(At("Canvas/MainMenu/PromotionHarbor").ActiveSelf());
  EXPECT_EQ(At("Canvas/MainMenu/Finish").Rect().anchoredPosition.x, 0);
  // Every scene but "scene_0" asks the host for the "Click" placement as it opens.
  int clicks = 0;
  for (const auto& call : HostCalls()) clicks += call == game::HostCall{"startAction", {"Click"}};
  EXPECT_EQ(clicks, 4);  // scene_1, scene_2, scene_3b, EndMenu
}

TEST_F(BundledChapter, TheClosingLineLeavesNoWayOn) {
  SaveChapterStart(2);
  Play();
  ASSERT_TRUE(InScene("scene_6"));
  PlayUntil([&] { return BubbleText() == "THE END !!!"; }, 0);
  ASSERT_TRUE(Until([&] { return !Shown("ButtonEOL"); }, 2));
  Wait(1);
  EXPECT_FALSE(Shown("ButtonNext"));
  EXPECT_TRUE(InScene("scene_6"));
}

TEST_F(BundledChapter, ArabicLinesAreShapedAndRevealedFromTheRight) {
  Prefs().SetString("choosenLanguage", "_ar");
  Play();
  const std::string logical = "أول صباح في الفصل الدراسي. الحرم الجامعي صاخب منذ الآن.";
  const auto rows = game::bubble::SplitRows(game::bubble::FormatLine(logical, "Player", "_ar"));
  ASSERT_EQ(rows.size(), 2U);
  // 33 letters and spaces before the seventh word, which would reach 40.
  EXPECT_EQ(rows[0], platform::ShapeRightToLeft("أول صباح في الفصل الدراسي. الحرم "));
  EXPECT_EQ(rows[1], platform::ShapeRightToLeft("الجامعي صاخب منذ الآن."));
  ASSERT_TRUE(UntilShown("ButtonEOL", 3));
  Wait(0.1F);
  const std::string early = BubbleText();
  ASSERT_FALSE(early.empty());
  ASSERT_LT(early.size(), rows[0].size());
  EXPECT_EQ(rows[0].compare(rows[0].size() - early.size(), early.size(), early), 0);
  ASSERT_TRUE(UntilShown("ButtonNext", 5));
  EXPECT_EQ(BubbleText(), rows[0] + "\n" + rows[1] + "\n");
}

}  // namespace
}  // namespace playbacktest

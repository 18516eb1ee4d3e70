// The bundled story in this process, where a script cannot look: pictures on
// the stage, shaped text, and whole chapters and branches played by a tireless
// player.

#include <fstream>
#include <iterator>
#include <regex>

#include "PlaybackFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "platform/rtl/RightToLeft.h"
#include "playback/bubble/TextFormat.h"
#include "story/StoryBook.h"

namespace playbacktest {
namespace {

class BundledChapter : public PlaybackTest {
 protected:
  BundledChapter() { UseBundledContent(); }

  // A saved reading position at that scene of that chapter (0-based positions), the chapter unlocked as a
  // tester would (chapters from the third wait for their release).
  void SaveScene(int chapter, int scene) {
    SaveChapterStart(chapter);
    Prefs().SetInt("currentScene", scene);
    Prefs().SetInt("ChapterStatus_" + std::to_string(chapter), static_cast<int>(game::ChapterStatus::Unlock));
  }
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
  // Taps on until the bubble holds `text` typed out.
  void PlayToLine(const std::string& text, int answer) {
    PlayUntil([&] { return Tree().Find("TextBox/Text") && BubbleText() == text && !Shown("ButtonEOL"); }, answer);
  }
};

// Picture day: the outfit and the hairstyle the player picks are put on by the next scene's first line and
// are what the scenes after it show.
TEST_F(BundledChapter, OutfitsAndHairstylesCarryIntoTheNextScene) {
  SaveScene(8, 0);
  Play();
  ASSERT_TRUE(InScene("scene_58"));
  PlayUntil([&] { return InScene("scene_59"); }, 0);
  Frames(2);
  EXPECT_EQ(SpriteAt("Actor_Me/Telo"), "Me_Hipster");
  EXPECT_EQ(Prefs().GetString("myclothes"), "Hipster");
  EXPECT_EQ(Prefs().GetString("NextScene_scene_58"), "58a");
  PlayUntil([&] { return InScene("scene_60"); }, 2);
  Frames(2);
  EXPECT_EQ(SpriteAt("Actor_Me/Telo"), "Me_Hipster");
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Iza/LongBraid"));
  EXPECT_TRUE(ImageOn("Actor_Me/Kosa_Ispred/LongBraid"));
  EXPECT_FALSE(ImageOn("Actor_Me/Kosa_Iza/Straight"));
  EXPECT_EQ(Prefs().GetString("myhair"), "LongBraid");
  EXPECT_EQ(Errors(), "");
}

// The first chapter, linear, from the main menu to the end menu: the last scene marks it finished, the
// cursor moves to chapter 2, and the host is asked for the "Click" placement as every scene opens except
// "scene_0", the story's first.
TEST_F(BundledChapter, TheFirstChapterEndsInTheEndMenu) {
  Play();
  ASSERT_TRUE(InScene("scene_0"));
  PlayUntil([&] { return InScene("EndMenu"); }, 0);
  EXPECT_EQ(Prefs().GetString("Finished_1"), "End");
  for (const char* scene : {"scene_1", "scene_2", "scene_3", "scene_4", "scene_5"})
    EXPECT_TRUE(sink->Contains(std::string("SCENE: loaded \"") + scene + "\"")) << scene;
  EXPECT_EQ(game::GlobalVariables::storyBook->currentChapter, 1);
  // The end menu of an early chapter has no promotion; its finish row takes the middle.
  Frames(1);
  EXPECT_FALSE(At("Canvas/MainMenu/PromotionHarbor").ActiveSelf());
  EXPECT_EQ(At("Canvas/MainMenu/Finish").Rect().anchoredPosition.x, 0);
  int clicks = 0;
  for (const auto& call : HostCalls()) clicks += call == game::HostCall{"startAction", {"Click"}};
  EXPECT_EQ(clicks, 6);  // scene_1 to scene_5 and EndMenu; not scene_0
  // Line for line nothing is reported but the cursor's word for a chapter's end.
  EXPECT_EQ(Errors(), "currentScene >= listStoryScene.Count\n");
}

// Chapter 3 on Michael's side: the dance, staying out for the meteors. The records name the variants played,
// the other party's scenes never open, and the chapter ends on its final variant.
TEST_F(BundledChapter, TheDanceBranchEndsTheChapterInTheEndMenu) {
  SaveScene(2, 0);
  Play();
  ASSERT_TRUE(InScene("scene_12"));
  PlayUntil([&] { return InScene("EndMenu"); }, 1);
  EXPECT_EQ(Prefs().GetString("NextScene_scene_20"), "21b");
  EXPECT_EQ(Prefs().GetString("NextScene_scene_21b"), "22b");
  EXPECT_EQ(Prefs().GetString("NextScene_scene_22b"), "23c");
  EXPECT_EQ(Prefs().GetString("Finished_3"), "End");
  EXPECT_EQ(Prefs().GetString("myclothes"), "Party");
  EXPECT_TRUE(sink->Contains("SCENE: loaded \"scene_22b\""));
  EXPECT_FALSE(sink->Contains("SCENE: loaded \"scene_21a\""));
  EXPECT_FALSE(sink->Contains("SCENE: loaded \"scene_22a\""));
  EXPECT_EQ(game::GlobalVariables::storyBook->currentChapter, 3);
}

TEST_F(BundledChapter, ArabicLinesAreShapedAndRevealedFromTheRight) {
  Prefs().SetString("choosenLanguage", "_ar");
  Play();
  const std::string logical = "أواخر مايو. مابل كوف، بلدة على ضفاف بحيرة، وهذا صباحك الأول في البيت الجديد.";
  const auto rows = game::bubble::SplitRows(game::bubble::FormatLine(logical, "Player", "_ar"));
  ASSERT_EQ(rows.size(), 3U);
  // 35 letters and spaces before the eighth word, which would reach 40.
  EXPECT_EQ(rows[0], platform::ShapeRightToLeft("أواخر مايو. مابل كوف، بلدة على ضفاف "));
  EXPECT_EQ(rows[2], platform::ShapeRightToLeft("الجديد."));
  ASSERT_TRUE(UntilShown("ButtonEOL", 3));
  Wait(0.1F);
  const std::string early = BubbleText();
  ASSERT_FALSE(early.empty());
  ASSERT_LT(early.size(), rows[0].size());
  EXPECT_EQ(rows[0].compare(rows[0].size() - early.size(), early.size(), early), 0);
  ASSERT_TRUE(UntilShown("ButtonNext", 8));
  EXPECT_EQ(BubbleText(), rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n");
}


// ---- the stage's visual faults ----

// The index in the draw list of the bubble's text, or -1.
int BubbleTextIndex(const engine::render::DrawList& frame, const std::string& text) {
  for (std::size_t i = 0; i < frame.commands.size(); ++i)
    if (const auto* t = std::get_if<engine::render::DrawText>(&frame.commands[i]); t && t->text == text)
      return static_cast<int>(i);
  return -1;
}

// A sprite's rectangle in its sheet, as the sheet's table gives it.
engine::render::RectF SheetRect(const std::string& sheet, const std::string& sprite) {
  std::ifstream in(std::filesystem::path(SG_SOURCE_DIR) / "content/Texture" / (sheet + ".xml"));
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch m;
  const std::regex row("name=\"" + sprite + "\" x=\"(\\d+)\" y=\"(\\d+)\" w=\"(\\d+)\" h=\"(\\d+)\"");
  if (!std::regex_search(table, m, row)) return {};
  return {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
}

// In the cloud style the first row of the text lies inside the cloud: its box shows only the cloud's
// white and the ink, neither the cloud's blue outline nor the room behind.
TEST_F(BundledChapter, TheThoughtCloudsFirstRowSitsInsideTheCloud) {
  Play();
  const std::string line = "New school, new faces... What \nif nobody talks to me for five \nwhole weeks?";
  PlayToLine(line, 0);
  Wait(1);  // the cloud's opening
  ASSERT_FALSE(Shown("TextBox/Paper"));
  engine::render::DrawList frame;
  Tree().BuildDrawList(frame);
  engine::sdl::SoftwareRenderer renderer(&log);
  renderer.Draw(frame);
  const int at = BubbleTextIndex(frame, line);
  ASSERT_GE(at, 0);
  const auto& text = std::get<engine::render::DrawText>(frame.commands[static_cast<std::size_t>(at)]);
  const int x0 = static_cast<int>(text.box.x), y0 = static_cast<int>(text.box.y);
  const int x1 = x0 + static_cast<int>(renderer.Width(text.font, text.size, "New school, new faces... What "));
  const int y1 = y0 + static_cast<int>(renderer.LineHeight(text.font, text.size));
  int outline = 0, room = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::render::Color c = renderer.PixelAt(x, y);
      outline += c.b - c.r > 25;  // the outline is blue; ink on white is grey
      room += c.r - c.b > 20;     // the wall and the floor are warm
    }
  EXPECT_EQ(outline, 0);
  EXPECT_EQ(room, 0);
}

// Confetti falls behind the actors and the bubble, so the line stays readable.
TEST_F(BundledChapter, ConfettiDrawsBehindTheBubblesText) {
  SaveScene(10, 0);  // the Christmas market, where the snow starts
  Play();
  const std::string line =
      "A few lazy flakes drift over \nthe stalls, the old carousel \nand the giant, slightly crooked \ntree.";
  PlayToLine(line, 0);
  Wait(1);
  engine::render::DrawList frame;
  Tree().BuildDrawList(frame);
  const int text = BubbleTextIndex(frame, line);
  ASSERT_GE(text, 0);
  const engine::render::RectF confetti = SheetRect("stage_ui", "Confetti");
  int pieces = 0, over = 0;
  for (std::size_t i = 0; i < frame.commands.size(); ++i) {
    const auto* sprite = std::get_if<engine::render::DrawSprite>(&frame.commands[i]);
    if (!sprite || sprite->source.x != confetti.x || sprite->source.y != confetti.y) continue;
    ++pieces;
    over += static_cast<int>(i) > text;
  }
  EXPECT_GT(pieces, 10);
  EXPECT_EQ(over, 0);
}

// While the push into the pool plays, its blocker takes every tap, so the way on is not shown; the clip
// moves the story on by itself.
TEST_F(BundledChapter, TheNextArrowStaysHiddenWhileTheKissBlocksTaps) {
  SaveScene(4, 2);  // Steven's pool party, late in the afternoon
  Play();
  ASSERT_TRUE(InScene("scene_28"));
  PlayToLine("One little push.", 0);
  int blocked = 0, offered = 0;
  ASSERT_TRUE(Until(
      [&] {
        const bool blocking = Shown("Canvas/Panel/Talk/Me_Andrew/Blocker");
        blocked += blocking;
        offered += blocking && Shown("ButtonNext");
        return game::GlobalVariables::storyBook->currentStoryItem == 1 && !blocking && blocked > 0;
      },
      8));
  EXPECT_GT(blocked, 60);
  EXPECT_EQ(offered, 0);
  EXPECT_TRUE(Until([&] { return Shown("ButtonNext"); }, 5)) << "the next line offers Next again";
}

}  // namespace
}  // namespace playbacktest

// The bundled chapter in this process, where a script cannot look: pictures
// on the stage, shaped text, and a whole branch played by a tireless player.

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
  const std::string line = "A party on day one? I have \nnothing to wear...";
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
  const int x1 = x0 + static_cast<int>(renderer.Width(text.font, text.size, "A party on day one? I have "));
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
  Play();
  const std::string line = "The music gets louder and the \nfloor starts to shake.";
  PlayToLine(line, 1);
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

// While the kiss plays, its blocker takes every tap, so the way on is not shown; the kiss moves the
// story on by itself.
TEST_F(BundledChapter, TheNextArrowStaysHiddenWhileTheKissBlocksTaps) {
  Play();
  PlayToLine("Steven...", 0);
  int blocked = 0, offered = 0;
  ASSERT_TRUE(Until(
      [&] {
        const bool blocking = Shown("Canvas/Panel/Talk/Me_Steven/Blocker");
        blocked += blocking;
        offered += blocking && Shown("ButtonNext");
        return game::GlobalVariables::storyBook->currentLine == 4 && !blocking && blocked > 0;
      },
      8));
  EXPECT_GT(blocked, 60);
  EXPECT_EQ(offered, 0);
  EXPECT_TRUE(Until([&] { return Shown("ButtonNext"); }, 5)) << "the next line offers Next again";
}

}  // namespace
}  // namespace playbacktest

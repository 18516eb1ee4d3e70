#pragma once
// The text mode's view of the running game: it reads what the scene shows
// (the bubble's line once it is complete and who says it, the answers of a
// choice, the menus' entries, the no-internet panel) and turns what the
// player types into the taps a player makes on those objects, then runs
// frames (idle stretches in one step) until the game waits for the player
// again. It keeps no story of its own: the driver, the cursor, the actions
// and the saves are the game's.
//
// What waits for the player, and what the lines typed do there:
//
//   a complete line        Enter taps Next
//   a choice               a number taps that answer
//   the book's last line   Enter taps home
//   main menu              Enter taps play (on where the reading position is);
//                          a number taps that chapter's entry
//   a chapter's wait       Enter closes it; 1 watches a video when offered
//   end menu               Enter plays the next chapter when it can be
//                          played, else goes home; numbers choose either
//   language screen        a number chooses (--language chooses by itself)
//   name screen            a line is the name; Enter keeps the current one
//   pop-up                 Enter closes it; a number takes its other button
//   no internet            1 plays offline, 2 leaves the game
//   the boot's start ad    Enter closes it; a number takes its choice
//
// "h" prints the help line and the screen again, "q" quits; anything else
// gets a one-line reminder. A line being typed is completed at once (the
// bubble's own button), or, with the typewriter, printed as the game types
// it, with the game's delay. Right-to-left texts are printed as the scene
// holds them: shaped, in display order, one bubble row per line.
//
// Sections: reading the scene · settling · the player's lines · printing.

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ids.h"

namespace engine {
class SceneObject;
class SceneTree;
}  // namespace engine

namespace game {
class StoryManager;
}

namespace app {

struct TextModeOptions {
  bool typewriter = false;
  // Chosen on the first launch's language screen without asking.
  std::optional<std::string> language;
  float step = 1.0F / 60.0F;
  // At most this much game time passes looking for something to answer.
  float settleSeconds = 120;
  // Real time spent reading passes in the game too (the menu's countdown, the
  // connectivity check), up to this much at a time.
  float catchUpSeconds = 600;
};

// What waits for the player.
enum class TextWait {
  Nothing,   // the game is busy: an animation, a load, a delay
  Typing,    // the bubble types a line
  Line,      // a complete line
  Answers,   // a choice
  TheEnd,    // the book's closing line: only home is left
  MainMenu,
  Preview,   // a chapter's wait, opened from the main menu
  EndMenu,
  Language,  // the first launch's language screen
  Name,      // the insert-name screen
  PopUp,
  Offline,   // the no-internet panel
  StartAd,   // the boot's start-ad panel
  Stuck,     // nothing to answer came within the settle time
  Quit,      // the game quit itself
};

struct TextOption {
  std::string label;
  engine::ObjectId target = 0;  // what choosing it taps
};

struct TextScreen {
  TextWait wait = TextWait::Nothing;
  std::string speaker;            // who says the rows, as printed; empty for narration
  std::vector<std::string> rows;  // the text, one printed line each
  std::vector<TextOption> options;
  engine::ObjectId enter = 0;     // what Enter taps; 0: Enter does nothing here
  std::string hint;               // one line after a menu
  std::string key;                // the same key is the same screen: printed once
};

class TextPresenter {
 public:
  using FrameRunner = std::function<void()>;

  // frame runs one frame of options.step (and the host's messages after it).
  TextPresenter(engine::SceneTree& tree, FrameRunner frame, std::ostream& out, TextModeOptions options);

  // Runs frames until the game waits for the player, printing what it shows.
  void Settle();
  // One line the player typed; false when the player quits.
  bool Handle(std::string_view line);
  // The game asked to quit (its exit button).
  bool GameQuit() const;

  const TextScreen& Current() const { return current_; }
  // The help line, one line.
  static std::string HelpLine();

  // What the scene shows now; reading it changes nothing.
  TextScreen Read();

 private:
  // ---- reading the scene ----
  std::optional<TextScreen> ReadOffline();
  std::optional<TextScreen> ReadStartAd();
  std::optional<TextScreen> ReadStory(game::StoryManager& story);
  std::optional<TextScreen> ReadMainMenu();
  std::optional<TextScreen> ReadEndMenu();
  game::StoryManager* Story();

  // ---- running the game ----
  // Frames up to the next one in which something is due (at most `most`), then that frame.
  void Step(int most);
  void RunSeconds(float seconds);
  // Taps the object's centre as a finger would, then runs that frame; a
  // button that a finger could not reach (off the row's visible part) is
  // pressed instead. False when there is nothing there to tap.
  bool Tap(engine::ObjectId target);
  bool Tappable(const engine::SceneObject* object) const;
  void TypeOut();
  void CatchUp();
  void EnterName(std::string_view name);

  // ---- printing ----
  void Print(const TextScreen& screen);
  void PrintRows(const std::string& speaker, const std::vector<std::string>& rows);
  void Remind();
  void Flush();

  engine::SceneTree& tree_;
  FrameRunner frame_;
  std::ostream& out_;
  TextModeOptions options_;
  TextScreen current_;
  std::string printedKey_;
  std::string printedText_;  // the last bubble text printed, so a question is not printed twice
  std::string typedKey_;     // the line the typewriter printed already
  bool languageChosen_ = false;
  int storyScene_ = -1;  // the scene handle the cached driver belongs to
  engine::ComponentId storyManager_ = 0;
  int sceneHandle_ = -1;
  float sceneSince_ = 0;  // game time when the active scene opened
  std::chrono::steady_clock::time_point waitingSince_;
};

}  // namespace app

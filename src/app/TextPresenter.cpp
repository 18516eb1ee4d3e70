/*
 * Turns the running scene tree into screens of text, and the player's typed lines into taps on its
 * objects. Settle runs frames until Read finds something to show or answer, keeps that screen in
 * current_ and prints it; Handle applies one line to current_ and, when the line had an effect,
 * settles again. Read works from the live objects at each call and prints nothing itself. Print
 * compares a screen's key with the last one printed, so an unchanged screen is not repeated.
 * Settle has to run before the first Handle, which acts on the screen it leaves.
 */
#include "app/TextPresenter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <thread>

#include "chapters/ChapterPreview.h"
#include "chapters/ChapterSchedule.h"
#include "chapters/Countdown.h"
#include "chapters/ScenaControler.h"
#include "chapters/ScrolItemChapter.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisibilityGroup.h"
#include "localisation/DisplayText.h"
#include "localisation/LanguageManager.h"
#include "platform/text/Utf8.h"
#include "playback/bubble/TextBox.h"
#include "playback/driver/StoryManager.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "story/StoryRecords.h"

namespace app {

namespace {

using engine::SceneObject;

// The start screen's buttons are named by suffix and show only a flag.
struct LanguageName {
  std::string_view suffix;
  std::string_view name;
};
constexpr LanguageName kLanguageNames[] = {
    {"_usa", "English (US)"}, {"_eng", "English (UK)"},  {"_srb", "Serbian"},    {"_ru", "Russian"},
    {"_fr", "French"},        {"_de", "German"},         {"_es", "Spanish"},     {"_pt", "Portuguese"},
    {"_ita", "Italian"},      {"_tr", "Turkish"},        {"_pl", "Polish"},      {"_el", "Greek"},
    {"_hols", "Dutch"},       {"_br", "Portuguese (Brazil)"}, {"_ar", "Arabic"}, {"_ir", "Persian"},
};

std::string LanguageLabel(std::string_view suffix) {
  for (const LanguageName& language : kLanguageNames)
    if (language.suffix == suffix) return std::string(language.name) + " (" + std::string(suffix) + ")";
  // A suffix missing from the table is still offered under its bare name, so the language stays
  // choosable.
  return std::string(suffix);
}

// A missing base, a missing child and an object without a Text component all give an empty string,
// so callers need only test for empty. An empty path reads the base object itself.
std::string TextOf(const SceneObject* base, std::string_view path) {
  const SceneObject* holder = base ? (path.empty() ? base : base->Find(path)) : nullptr;
  const auto* text = holder ? holder->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

bool Active(const SceneObject* object) { return object && object->ActiveInHierarchy(); }

// The bubble's rows as it wraps them; a right-to-left text typed out ends
// with a line break, which is no row.
std::vector<std::string> Rows(std::string_view text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  // The bound includes text.size() so that the part after the last break is handled too. For
  // "a\nb" start goes 0, 2, 4 and the loop ends with two rows. An empty text gives one blank row,
  // which the trimming at the end removes again.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // The bubble keeps the space after a row's last word; a terminal has no use for it.
    std::string_view row = text.substr(start, end - start);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    while (!row.empty() && row.front() == ' ') row.remove_prefix(1);
    rows.emplace_back(row);
    start = end + 1;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Moving is kept apart from Closed so that ReadMainMenu can wait for a panel in transition instead
// of reading the menu behind it.
enum class PanelState { Closed, Moving, Open };

// A panel takes input only while its animator rests in "Open"; one that
// opens or closes is in between.
PanelState StateOf(const SceneObject* panel) {
  if (!Active(panel)) return PanelState::Closed;
  const auto* animator = panel->GetComponent<engine::Animator>();
  // Without an animator there is no transition to wait for, so being active is enough.
  if (!animator) return PanelState::Open;
  const bool wanted = animator->GetBool("IsOpen");
  const std::string state = animator->CurrentStateName();
  // The IsOpen flag and the state can disagree. In state "Open" with the flag off, the panel has
  // been told to close, and in "Closed" with the flag on it has been told to open; both count as
  // Moving.
  if (state == "Open") return wanted ? PanelState::Open : PanelState::Moving;
  if (state == "Closed" && !wanted) return PanelState::Closed;
  return PanelState::Moving;
}

// How the player is named in the text: narration has no name, the player's
// own lines carry the player's name, a phone variant the actor's.
std::string SpeakerName(std::string_view actor) {
  if (actor.empty() || actor.find("Narator") != std::string_view::npos) return {};
  std::string name(actor);
  std::string suffix;
  // The phone mark is cut off before the test for the player, so "Me_Phone" becomes the player's
  // name followed by " (phone)", just as "Anna_Phone" becomes "Anna (phone)".
  if (const std::size_t phone = name.find("_Phone"); phone != std::string::npos) {
    name.resize(phone);
    suffix = " (phone)";
  }
  if (name == "Me" || name == "me") {
    const std::string& player = game::GlobalVariables::strMyName;
    name = player.empty() ? "Me" : game::ShapeForDisplay(player);
  }
  return name + suffix;
}

// Names the exact place of the reading cursor for use in screen keys. The slashes keep positions
// apart: chapter 1, scene 12 and chapter 11, scene 2 give different keys.
std::string CursorKey() {
  const game::StoryBook* book = game::GlobalVariables::storyBook.get();
  if (!book) return "-";
  return std::to_string(book->currentChapter) + "/" + std::to_string(book->currentScene) + "/" +
         std::to_string(book->currentStoryItem) + "/" + std::to_string(book->currentLine) + "/" +
         std::to_string(book->currentAnswerIndex);
}

// "locked" with what the preview would count down from, read from the stored
// moment and the preview's clock (the countdown itself runs only for the
// chapter after the last finished one, and only once its preview opens).
std::string LockedLabel(int number) {
  std::string label = "locked";
  const game::ChapterPreview* preview = game::ChapterPreview::Instance();
  if (number < game::schedule::kFirstWaitingChapter || !preview) return label;
  // Without a usable server time no remaining wait can be computed, so the label says that the
  // connection is awaited instead of giving a number.
  if (!platform::IsTrustedTime(preview->ServerTime()))
    return label + ": " + game::ShapeForDisplay(game::WaitingForConnectionText(game::LanguageManager::chosenLanguage));
  engine::Log quiet;  // an unreadable moment is the preview's to report when it opens
  const auto moment = game::schedule::StoredMoment(game::GlobalVariables::Prefs(), quiet, number);
  if (!moment) return label;
  const auto wait = *moment - preview->ServerTime();
  // A moment already reached leaves the plain "locked", since a count of zero or less would tell
  // the player nothing.
  if (wait <= std::chrono::seconds{0}) return label;
  return label + ": " + game::countdown::Text(wait, game::LanguageManager::texts.days);
}

TextScreen ScreenOf(TextWait wait) {
  TextScreen screen;
  screen.wait = wait;
  return screen;
}

// Joins everything the player would see, so a changed row or label makes a new key and the screen
// is printed again. The separators keep the rows "ab" and "a", "b" from giving the same key.
// Targets are left out: the same labels on other objects count as the same screen.
std::string OptionsKey(const TextScreen& screen) {
  std::string key;
  for (const std::string& row : screen.rows) key += row + "\x1f";
  for (const TextOption& option : screen.options) key += option.label + "\x1e";
  return key;
}

std::string_view Trimmed(std::string_view line) {
  // The carriage return is dropped too, so input with Windows line ends still matches "q" or a
  // number.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

std::optional<int> NumberIn(std::string_view word) {
  // Six digits always fit an int, so the conversion below cannot overflow. Signs and points are
  // refused, "007" gives 7, and 0 passes here but is turned down by the range check in Handle.
  if (word.empty() || word.size() > 6 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

}  // namespace

TextPresenter::TextPresenter(engine::SceneTree& tree, FrameRunner frame, std::ostream& out, TextModeOptions options)
    : tree_(tree), frame_(std::move(frame)), out_(out), options_(std::move(options)),
      waitingSince_(std::chrono::steady_clock::now()) {}

std::string TextPresenter::HelpLine() {
  return "Keys: Enter goes on, a number chooses, h shows this help, q quits (progress is saved as the game saves it).";
}

bool TextPresenter::GameQuit() const { return tree_.App().QuitRequested(); }

// ---------------------------------------------------------------- reading the scene

game::StoryManager* TextPresenter::Story() {
  const int handle = tree_.ActiveScene().handle;
  // The search for the manager runs once per scene, and a scene without one is remembered as id 0.
  // Only the id is kept, and it is looked up at each call, so no pointer outlives its component.
  if (handle != storyScene_) {
    storyScene_ = handle;
    game::StoryManager* found = tree_.FindFirst<game::StoryManager>();
    storyManager_ = found ? found->Id() : 0;
  }
  return storyManager_ ? tree_.FindComponent<game::StoryManager>(storyManager_) : nullptr;
}

bool TextPresenter::Tappable(const SceneObject* object) const {
  // WhyNotTappable yields a reason when a tap would not reach the object, so no reason means
  // tappable. It takes a non-const reference, hence the cast.
  return Active(object) && !engine::WhyNotTappable(tree_, const_cast<SceneObject&>(*object));
}

// The readers share one convention. An empty optional means "not my screen" and lets the next
// reader try; an empty screen means "mine, but not ready" and ends the search, so that Settle runs
// more frames. The order matters: the offline panel and the start ad are asked before the scene
// they appear in.
TextScreen TextPresenter::Read() {
  if (GameQuit()) return ScreenOf(TextWait::Quit);
  if (auto offline = ReadOffline()) return *offline;
  if (auto ad = ReadStartAd()) return *ad;
  if (game::StoryManager* story = Story())
    if (auto screen = ReadStory(*story)) return *screen;
  const std::string& scene = tree_.ActiveScene().name;
  if (scene == game::ScenaControler::kMainMenu)
    if (auto screen = ReadMainMenu()) return *screen;
  if (scene == game::ScenaControler::kEndMenu)
    if (auto screen = ReadEndMenu()) return *screen;
  return {};
}

std::optional<TextScreen> TextPresenter::ReadOffline() {
  SceneObject* panel = tree_.Find("Canvas/NoInternetPanel");
  if (!Active(panel)) return std::nullopt;
  TextScreen screen = ScreenOf(TextWait::Offline);
  screen.rows = Rows(TextOf(panel, "Card/noInternet"));
  if (screen.rows.empty()) screen.rows = {"No Internet connection!"};
  if (SceneObject* play = panel->Find("Card/PlayOffline"); Tappable(play)) {
    const std::string label = TextOf(play, "playOffline");
    screen.options.push_back({label.empty() ? "Play offline" : label, play->Id()});
  }
  if (SceneObject* exit = panel->Find("Card/Exit"); Tappable(exit)) {
    const std::string label = TextOf(exit, "exitApp");
    screen.options.push_back({label.empty() ? "Exit the app" : label, exit->Id()});
  }
  if (screen.options.empty()) return TextScreen{};  // the panel is still coming in
  screen.hint = "Choose by number; Enter checks the connection again.";
  // The options are part of the key, so the card is printed again when a button appears or goes
  // while it is open.
  screen.key = "offline|" + std::to_string(tree_.ActiveScene().handle) + "|" + OptionsKey(screen);
  return screen;
}

// The end of loading shows the start ad's panel; its close button comes
// after a moment, and closing it lets the main menu in.
std::optional<TextScreen> TextPresenter::ReadStartAd() {
  SceneObject* panel = tree_.Find("Canvas/StartAdPanel");
  if (!Active(panel)) return std::nullopt;
  SceneObject* close = panel->Find("Card/Close");
  // Until the close button can be tapped there is no way on, so the ad is held back and not
  // printed half ready.
  if (!Tappable(close)) return TextScreen{};
  TextScreen screen = ScreenOf(TextWait::StartAd);
  for (const char* line : {"Card/Line1/Text", "Card/Line2/Text"})
    for (std::string& row : Rows(TextOf(panel, line))) screen.rows.push_back(std::move(row));
  for (const char* choice : {"Card/Choice1", "Card/Choice2"})
    if (SceneObject* button = panel->Find(choice); Tappable(button))
      screen.options.push_back({TextOf(button, "Text"), button->Id()});
  screen.enter = close->Id();
  screen.hint = "An advertisement; Enter closes it and the game goes on.";
  // The key leaves out rows and options, so within one scene the ad is printed once even if its
  // texts change.
  screen.key = "startad|" + std::to_string(tree_.ActiveScene().handle);
  return screen;
}

// Tests the states of a story scene in a fixed order: open answers, a line being typed, a finished
// line, the end of the story. If none fits, the empty optional lets Read go on to the menus.
std::optional<TextScreen> TextPresenter::ReadStory(game::StoryManager& story) {
  game::TextBox* bubble = story.GetTextBox();
  if (!bubble) return std::nullopt;
  const std::string text = TextOf(&bubble->Object(), "Text");
  const std::string where = std::to_string(tree_.ActiveScene().handle) + "|" + CursorKey();

  SceneObject* panel = story.choiceser ? tree_.FindById(story.choiceser) : nullptr;
  const auto* panelAnimator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  // The flag is tested and not the state, so a panel that is still opening already keeps the line
  // beneath it from being read as the current screen.
  if (panelAnimator && panelAnimator->GetBool("IsOpen")) {
    TextScreen screen = ScreenOf(TextWait::Answers);
    const std::size_t slots = std::min<std::size_t>(story.listBtnAnswers.size(), game::StoryManager::kAnswerSlots);
    for (std::size_t i = 0; i < slots; ++i) {
      SceneObject* button = tree_.FindById(story.listBtnAnswers[i]);
      // Unused slots are skipped, so the numbers count only the answers shown. With the first and
      // third slots active, typing 2 taps the third.
      if (!button || !button->ActiveSelf()) continue;
      // The buttons come in one after another; the choice waits until all have.
      const auto* animator = button->GetComponent<engine::Animator>();
      if ((animator && animator->CurrentStateName() != "Open") || !Tappable(button)) return TextScreen{};
      screen.options.push_back({TextOf(button, "Text"), button->Id()});
    }
    if (screen.options.empty()) return TextScreen{};
    if (game::StoryBook* book = game::GlobalVariables::storyBook.get())
      if (const game::Line* question = book->GetCurrentQuestion()) screen.speaker = SpeakerName(question->actor);
    screen.rows = Rows(text);
    screen.key = "answers|" + where;
    return screen;
  }

  SceneObject* typing = tree_.Find("ButtonEOL");
  if (Tappable(typing)) {
    // The rows stay empty because the text is still growing. Settle never prints this screen: it
    // types the line out or taps the button.
    TextScreen screen = ScreenOf(TextWait::Typing);
    screen.enter = typing->Id();
    screen.speaker = SpeakerName(bubble->Speaker());
    screen.key = "line|" + where;
    return screen;
  }
  SceneObject* next = tree_.Find("ButtonNext");
  if (Tappable(next)) {
    TextScreen screen = ScreenOf(TextWait::Line);
    screen.speaker = SpeakerName(bubble->Speaker());
    screen.rows = Rows(text);
    screen.enter = next->Id();
    // With the text in the key, a different text at the same cursor position is printed as a new
    // line.
    screen.key = "line|" + where + "|" + text;
    return screen;
  }
  // The closing text has no flag of its own here, so it is recognised by its content. The bubble
  // shows text as it formats it, which is why the constant goes through FormatLine before the
  // comparison.
  if (!Active(typing) && !Active(next) && !text.empty() && text == bubble->FormatLine(game::StoryManager::kTheEnd)) {
    // Home is the only way on; while the cover closes over it the scene is on its way out.
    SceneObject* home = tree_.Find("Canvas/ButtonHome");
    if (!Tappable(home)) return TextScreen{};
    TextScreen screen = ScreenOf(TextWait::TheEnd);
    screen.speaker = SpeakerName(bubble->Speaker());
    screen.rows = Rows(text);
    screen.options.push_back({"Home (the main menu)", home->Id()});
    screen.enter = home->Id();
    screen.hint = "The story ends here. Enter goes home.";
    screen.key = "end|" + where;
    return screen;
  }
  return std::nullopt;
}

std::optional<TextScreen> TextPresenter::ReadMainMenu() {
  SceneObject* canvas = tree_.Find("Canvas");
  if (!canvas) return std::nullopt;
  const std::string handle = std::to_string(tree_.ActiveScene().handle);
  SceneObject* language = canvas->Find("StartLanguage");
  SceneObject* name = canvas->Find("InsertName");
  SceneObject* popUp = canvas->Find("PopUp");
  // All three panels are checked before any is read. Otherwise, while one closes and the next
  // opens, the menu behind them could be printed for a moment.
  for (SceneObject* panel : {language, name, popUp})
    if (StateOf(panel) == PanelState::Moving) return TextScreen{};

  // From here the topmost thing wins: the language choice, the name, the pop-up, the chapter
  // preview, and the bare menu last.
  if (StateOf(language) == PanelState::Open) {
    TextScreen screen = ScreenOf(TextWait::Language);
    screen.rows = Rows(TextOf(language, "Panel/Prompt"));
    if (SceneObject* holder = language->Find("Panel/LanguageHolder"))
      for (SceneObject* button : holder->Children())
        if (button->ActiveSelf() && button->GetComponent<engine::Button>()) {
          std::string label = LanguageLabel(button->Name());
          // The tag the screen puts on a language with part of the story.
          if (const std::string chapters = TextOf(button, "PartialStory/Text"); !chapters.empty())
            label += ", story chapters " + chapters + " (the others in US English)";
          screen.options.push_back({std::move(label), button->Id()});
        }
    screen.hint = "Choose the story's language by number.";
    screen.key = "language|" + handle;
    return screen;
  }
  if (StateOf(name) == PanelState::Open) {
    TextScreen screen = ScreenOf(TextWait::Name);
    screen.rows = Rows(TextOf(name, "Panel/Prompt"));
    const std::string current = TextOf(name, "Panel/Field/Placeholder");
    if (SceneObject* close = name->Find("Panel/Close"); Active(close)) screen.enter = close->Id();
    screen.hint = "Type your name and press Enter" +
                  (current.empty() ? std::string(".") : ", or press Enter alone to keep \"" + current + "\".");
    screen.key = "name|" + handle;
    return screen;
  }
  if (StateOf(popUp) == PanelState::Open) {
    TextScreen screen = ScreenOf(TextWait::PopUp);
    // A later active panel replaces the rows of an earlier one, so at most one of the two texts is
    // shown.
    for (const char* text : {"Panel", "PanelPromotion"})
      if (SceneObject* holder = popUp->Find(text); Active(holder)) screen.rows = Rows(TextOf(holder, "Text"));
    const std::pair<const char*, const char*> buttons[] = {
        {"BtnUpdate", "Update"}, {"BtnPrevious", "Play anyway"}, {"BtnPromotion", "Open the game's page"}};
    for (const auto& [path, label] : buttons)
      if (SceneObject* button = popUp->Find(path); Active(button)) screen.options.push_back({label, button->Id()});
    for (const char* path : {"BtnUpdateClose", "BtnClosePrevious", "BtnPromotionClose"})
      if (SceneObject* button = popUp->Find(path); Active(button)) screen.enter = button->Id();
    screen.hint = "Enter closes this.";
    screen.key = "popup|" + handle + "|" + OptionsKey(screen);
    return screen;
  }

  SceneObject* preview = canvas->Find("ChapterPreview");
  const auto* group = preview ? preview->GetComponent<engine::VisibilityGroup>() : nullptr;
  // The preview is recognised by its alpha instead of an animator state, and any alpha above 0
  // counts as shown, so it is read while it is still fading.
  if (group && group->alpha > 0) {
    TextScreen screen = ScreenOf(TextWait::Preview);
    std::string line = TextOf(preview, "Panel/Title");
    std::string wait;
    if (SceneObject* slider = preview->Find("Panel/Slider"); Active(slider)) wait = TextOf(slider, "TextTime");
    // Only the chapter after the last finished one counts down; the others still have their moment.
    const game::ChapterPreview* shown = game::ChapterPreview::Instance();
    const game::ScrolItemChapter* entry = shown ? shown->Selected() : nullptr;
    // The running countdown on the slider has precedence, and the computed label fills in only
    // when the slider gives no text.
    if (wait.empty() && entry && entry->Number()) wait = LockedLabel(*entry->Number());
    if (!wait.empty()) line += ": " + wait;
    screen.rows = {line};
    if (SceneObject* video = preview->Find("Panel/WatchAd"); Active(video))
      screen.options.push_back({"Watch a video to wait a day less (" + TextOf(video, "Counter") + ")", video->Id()});
    if (SceneObject* close = preview->Find("Panel/Close"); Active(close)) screen.enter = close->Id();
    screen.hint = "This chapter waits. Enter goes back to the chapters.";
    // The rows hold the remaining wait, so once the countdown has moved on the key differs and the
    // next Print shows the new time.
    screen.key = "preview|" + handle + "|" + OptionsKey(screen);
    return screen;
  }

  SceneObject* play = canvas->Find("MainMenu/ButtonPlay");
  // A play button that is covered or disabled means the menu is not ready for input, so nothing is
  // reported and Settle keeps stepping.
  if (!Tappable(play)) return std::nullopt;
  TextScreen screen = ScreenOf(TextWait::MainMenu);
  screen.rows = {"Main menu"};
  screen.enter = play->Id();
  if (SceneObject* row = canvas->Find(game::ScenaControler::kChapterList))
    for (SceneObject* child : row->Children()) {
      auto* entry = child->GetComponent<game::ScrolItemChapter>();
      if (!entry || !child->ActiveSelf()) continue;
      const game::StoryChapter* chapter = entry->Chapter();
      const auto number = entry->Number();
      if (!chapter || !number) continue;  // promotions of other games are left out
      std::string label = TextOf(child, "Chapter/Text");
      // Locked chapters stay in the list with their reason, and can be chosen: the tap goes to the
      // entry as it would in the window. A chapter in a state not named here is left out, and the
      // numbers close up around it.
      if (chapter->state == game::ChapterStatus::Lock)
        label += " (" + LockedLabel(*number) + ")";
      else if (chapter->state == game::ChapterStatus::FreeToUnlock)
        label += " (locked; a video unlocks it)";
      else if (chapter->state != game::ChapterStatus::Unlock)
        continue;
      screen.options.push_back({label, child->Id()});
    }
  screen.hint = "Enter plays on from where you stopped; a number starts that chapter.";
  screen.key = "menu|" + handle + "|" + OptionsKey(screen);
  return screen;
}

std::optional<TextScreen> TextPresenter::ReadEndMenu() {
  // The entry is drawn after the preview's delay, under a cover that opens.
  if (tree_.Time().time - sceneSince_ < game::ChapterPreview::kEndMenuDelay) return std::nullopt;
  SceneObject* canvas = tree_.Find("Canvas");
  SceneObject* home = canvas ? canvas->Find("ButtonHome") : nullptr;
  if (!Tappable(home)) return std::nullopt;
  TextScreen screen = ScreenOf(TextWait::EndMenu);
  screen.rows = Rows(TextOf(canvas, "MainMenu/Finish/Title"));
  SceneObject* entryObject = canvas->Find(game::ScenaControler::kEndMenuEntry);
  auto* entry = entryObject ? entryObject->GetComponent<game::ScrolItemChapter>() : nullptr;
  const game::StoryChapter* chapter = entry ? entry->Chapter() : nullptr;
  if (chapter && entry->Number()) {
    const std::string title = TextOf(entryObject, "Chapter/Text");
    if (chapter->state == game::ChapterStatus::Unlock) {
      screen.options.push_back({"Next: " + title, entryObject->Id()});
      // An unlocked next chapter takes over the Enter key, and Home then remains reachable by its
      // number.
      screen.enter = entryObject->Id();
    } else if (chapter->state == game::ChapterStatus::Lock) {
      // A locked chapter becomes a row and not an option, so Home is then number 1 and also what
      // Enter does.
      std::string line = "Next: " + title + " (locked";
      if (SceneObject* slider = entryObject->Find("Slider"); Active(slider)) {
        const std::string wait = TextOf(slider, "TextTime");
        if (!wait.empty()) line += ": " + wait;
      }
      screen.rows.push_back(line + ")");
    }
  }
  screen.options.push_back({"Home (the main menu)", home->Id()});
  if (!screen.enter) screen.enter = home->Id();
  screen.hint = screen.enter == home->Id() ? "Enter goes home." : "Enter plays the next chapter.";
  screen.key = "endmenu|" + std::to_string(tree_.ActiveScene().handle) + "|" + OptionsKey(screen);
  return screen;
}

// ---------------------------------------------------------------- running the game

void TextPresenter::Step(int most) {
  if (most <= 0) return;
  // Idle frames are skipped in one go and then one real frame runs if the budget allows. With most
  // at 60 and 59 idle frames, 59 are skipped and the last is run; with 60 idle frames nothing is
  // left to run. The total never exceeds most.
  const int idle = tree_.IdleFrames(options_.step, most);
  tree_.SkipIdleFrames(options_.step, idle);
  if (idle < most) frame_();
  // The time of a scene change is noted here for ReadEndMenu, which measures its delay from
  // sceneSince_.
  if (tree_.ActiveScene().handle != sceneHandle_) {
    sceneHandle_ = tree_.ActiveScene().handle;
    sceneSince_ = tree_.Time().time;
  }
}

void TextPresenter::RunSeconds(float seconds) {
  const double before = tree_.Time().time;
  // The frame limit ends the loop even if game time stands still. For 1 second at a step of 0.25
  // it is 4 + 1 = 5 frames, the extra one making up for rounding in the summed time.
  const int limit = static_cast<int>(std::ceil(seconds / options_.step)) + 1;
  const std::uint64_t start = tree_.Time().frameCount;
  while (tree_.Time().time - before < seconds && tree_.Time().frameCount - start < static_cast<std::uint64_t>(limit) &&
         !GameQuit())
    Step(limit - static_cast<int>(tree_.Time().frameCount - start));
}

// Delivers a tap and runs the frame that handles it. False means nothing was sent, as for target
// 0, an inactive object, or one that is neither tappable nor a button; true does not say that the
// game reacted, so the scene has to be read again.
bool TextPresenter::Tap(engine::ObjectId target) {
  SceneObject* object = target ? tree_.FindById(target) : nullptr;
  if (!Active(object)) return false;
  if (!engine::WhyNotTappable(tree_, *object)) {
    // Down and up are queued at the same point before a single frame, so they make a click and not
    // a drag.
    const engine::Vec2 at = object->WorldCenter();
    tree_.PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Down, at.x, at.y, 0});
    tree_.PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Up, at.x, at.y, 0});
  } else if (auto* button = object->GetComponent<engine::Button>()) {
    // A row entry scrolled out of view: a player would scroll to it first.
    button->Press();
  } else {
    return false;
  }
  frame_();
  return true;
}

// Runs the game until it waits for the player, then prints what it waits for. Lines being typed
// are finished on the way, and a language given on the command line is chosen without asking.
void TextPresenter::Settle() {
  const double start = tree_.Time().time;
  const int budget = static_cast<int>(options_.settleSeconds / options_.step);
  const std::uint64_t firstFrame = tree_.Time().frameCount;
  for (;;) {
    // Repeats the check made in Step because Tap and EnterName run frames directly, and a scene
    // change in one of those would otherwise go unnoticed here.
    if (tree_.ActiveScene().handle != sceneHandle_) {
      sceneHandle_ = tree_.ActiveScene().handle;
      sceneSince_ = tree_.Time().time;
    }
    TextScreen screen = Read();
    if (screen.wait == TextWait::Typing) {
      if (options_.typewriter) {
        TypeOut();
      } else {
        // A tap on the typing button is how a player cuts the typing short; the loop then reads
        // the result afresh.
        Tap(screen.enter);
      }
      continue;
    }
    if (screen.wait == TextWait::Language && options_.language && !languageChosen_) {
      // Set before the search, so the automatic choice is tried only once. If no button matches,
      // or the language screen comes back later, the player is asked as usual.
      languageChosen_ = true;
      const auto chosen = std::find_if(screen.options.begin(), screen.options.end(), [&](const TextOption& option) {
        const SceneObject* button = tree_.FindById(option.target);
        return button && button->Name() == *options_.language;
      });
      if (chosen != screen.options.end()) {
        out_ << "Language: " << chosen->label << '\n';
        Tap(chosen->target);
        continue;
      }
    }
    if (screen.wait != TextWait::Nothing) {
      current_ = std::move(screen);
      Print(current_);
      break;
    }
    const auto ran = tree_.Time().frameCount - firstFrame;
    // Waiting is limited both in frames and in game time, so a scene that never asks for anything
    // still gives the prompt back to the player.
    if (ran >= static_cast<std::uint64_t>(budget) || tree_.Time().time - start >= options_.settleSeconds) {
      current_ = ScreenOf(TextWait::Stuck);
      current_.hint = "The game shows nothing to answer yet. Enter waits longer; q quits.";
      // The frame count makes the key differ after further waiting, so the notice appears again
      // each time and Enter never seems to do nothing.
      current_.key = "stuck|" + std::to_string(tree_.Time().frameCount);
      Print(current_);
      break;
    }
    // The check above guarantees that ran is below budget, so at least one frame is asked for.
    Step(budget - static_cast<int>(ran));
  }
  Flush();
  // The player's reading time starts only now, after printing; CatchUp measures from this moment.
  waitingSince_ = std::chrono::steady_clock::now();
}

// The typewriter prints what the game reveals, as it reveals it, with the
// time the game takes. A left-to-right row grows at its end, so it is printed
// a character at a time; a right-to-left row grows from its right end, which
// a terminal cannot show, so it is printed whole once the game has typed it.
void TextPresenter::TypeOut() {
  game::StoryManager* story = Story();
  game::TextBox* bubble = story ? story->GetTextBox() : nullptr;
  if (!bubble) return;
  const TextScreen started = Read();
  const std::string speaker = started.speaker;
  // Continuation rows line up under the first one. The width is counted in code points and not
  // bytes, plus 2 for ": ", so the four-byte name "Zoë" gives an indent of 5.
  const std::string indent(speaker.empty() ? 0 : platform::DecodeUtf8(speaker).size() + 2, ' ');
  const bool rightToLeft = game::LanguageManager::IsRightToLeft();
  out_ << (speaker.empty() ? "" : speaker + ": ");
  std::string printed;  // left to right: the prefix of the text printed so far
  std::string spaces;   // held back: the space a row ends with is not printed
  std::size_t rowsPrinted = 0;
  const auto printCharacters = [&](std::string_view characters) {
    for (char c : characters) {
      // Spaces wait until another character follows. For "a \nb" the space is dropped at the
      // break, while in "a b" it is written just before the b.
      if (c == ' ') {
        spaces += c;
        continue;
      }
      if (c == '\n') {
        spaces.clear();
        out_ << '\n' << indent;
        continue;
      }
      out_ << spaces << c;
      spaces.clear();
    }
  };
  const auto printRows = [&](const std::vector<std::string>& rows, std::size_t upTo) {
    // The second bound matters when the text is blanks only: Rows is then empty and the caller's
    // rows.size() - 1 wraps round to a huge number.
    for (; rowsPrinted < upTo && rowsPrinted < rows.size(); ++rowsPrinted)
      out_ << (rowsPrinted ? indent : "") << rows[rowsPrinted] << '\n';
  };
  // The counter caps the loop, so a line that never finishes typing cannot hold the terminal for
  // good.
  for (int guard = 0; guard < 100000; ++guard) {
    const double before = tree_.Time().time;
    Step(1);
    const std::string text = TextOf(&bubble->Object(), "Text");
    if (!rightToLeft) {
      // What is on the terminal cannot be taken back, so only a text that continues the printed
      // prefix adds anything. With "Hel" printed and "Hello" shown, "lo" is written.
      if (text.size() > printed.size() && text.compare(0, printed.size(), printed) == 0) {
        printCharacters(std::string_view(text).substr(printed.size()));
        printed = text;
      }
    } else {
      const std::vector<std::string> rows = Rows(text);
      // Every row but the last being typed is complete.
      const std::size_t complete = text.empty() || text.back() == '\n' ? rows.size() : rows.size() - 1;
      printRows(rows, complete);
    }
    out_ << std::flush;
    const auto delay = std::chrono::duration<double>(tree_.Time().time - before);
    // Sleeping for the game time that just passed gives the typing the pace it has in the window,
    // including its pauses.
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(delay));
    const TextScreen now = Read();
    if (now.wait == TextWait::Typing) continue;
    // Done (or moved on): whatever was not printed yet comes now.
    const std::vector<std::string> rows = Rows(text);
    if (!rightToLeft) {
      const std::string whole = [&] {
        std::string joined;
        for (std::size_t i = 0; i < rows.size(); ++i) joined += (i ? "\n" : "") + rows[i];
        return joined;
      }();
      if (whole.size() > printed.size() && whole.compare(0, printed.size(), printed) == 0)
        printCharacters(std::string_view(whole).substr(printed.size()));
      out_ << '\n';
    } else {
      printRows(rows, rows.size());
      // The speaker's name may already stand on this line, so it is ended even when there was no
      // text.
      if (rows.empty()) out_ << '\n';
    }
    if (now.wait == TextWait::Line) {
      // Settle reads this same line next. The remembered key tells Print that its rows are already
      // on the terminal.
      typedKey_ = now.key;
      printedText_ = TextOf(&bubble->Object(), "Text");
    }
    return;
  }
}

// Real time spent reading passes in the game as well, as in the window.
void TextPresenter::CatchUp() {
  const auto waited = std::chrono::duration<float>(std::chrono::steady_clock::now() - waitingSince_).count();
  // Input from a script arrives faster than this and costs no extra frames. At the other end
  // catchUpSeconds is the cap, so after an hour away the game runs only that long.
  if (waited < 1) return;
  RunSeconds(std::min(waited, options_.catchUpSeconds));
}

void TextPresenter::EnterName(std::string_view name) {
  SceneObject* panel = tree_.Find("Canvas/InsertName");
  SceneObject* fieldObject = panel ? panel->Find("Panel/Field") : nullptr;
  auto* field = fieldObject ? fieldObject->GetComponent<engine::InputField>() : nullptr;
  if (!field) return;
  // The order follows what a player does: focus the field, type, confirm. Typed text goes to the
  // focused field, so Focus() steps in when the tap did not give it the focus.
  Tap(fieldObject->Id());
  if (!field->IsFocused()) field->Focus();
  tree_.PushInput(engine::TextInputEvent{std::string(name)});
  // The text has to be taken in by a frame before the confirm button is tapped, or the name would
  // be confirmed without it.
  frame_();
  if (SceneObject* confirm = panel->Find("Panel/Confirm")) Tap(confirm->Id());
}

// ---------------------------------------------------------------- the player's lines

bool TextPresenter::Handle(std::string_view line) {
  const std::string_view typed = Trimmed(line);
  // The q and h keys are tested before the kind of screen, so they keep their meaning on the name
  // screen as well.
  if (typed == "q" || typed == "Q") return false;
  if (typed == "h" || typed == "H") {
    out_ << HelpLine() << '\n';
    // All three records are cleared so that Print repeats the screen in full, including a line
    // that was typed out and the question above a set of answers.
    printedKey_.clear();
    typedKey_.clear();
    printedText_.clear();
    Print(current_);
    Flush();
    return true;
  }
  // Checked before the line can reach the game, where it could become the player's name.
  if (!platform::IsValidUtf8(typed)) {
    out_ << "That line is not UTF-8 text; nothing was done.\n";
    Flush();
    return true;
  }
  // The kind of screen is noted before CatchUp runs the game on. A line typed for one kind of
  // screen must not act on another, such as a number meant for an answer landing in the main menu.
  // Stuck is exempt, because there a change is what the player waits for.
  const TextWait before = current_.wait;
  CatchUp();
  if (TextScreen now = Read(); now.wait != before && before != TextWait::Stuck) {
    // The game moved on while the player read (a countdown ended, the connection went).
    out_ << "(The screen changed meanwhile; your line was not used.)\n";
    Settle();
    return true;
  } else if (now.wait != TextWait::Nothing) {
    // The targets are taken from the fresh reading, so a tap goes to the objects that are there
    // now and not to those present when the screen was printed.
    current_.options = now.options;
    current_.enter = now.enter;
  }

  // Whatever was typed, a stuck screen only gets another waiting period.
  if (current_.wait == TextWait::Stuck) {
    Settle();
    return true;
  }
  // This stands before the number test, so "3" typed here is a name and not a choice.
  if (current_.wait == TextWait::Name && !typed.empty()) {
    EnterName(typed);
    Settle();
    return true;
  }
  if (typed.empty()) {
    if (current_.wait == TextWait::Offline) {
      RunSeconds(1);  // the gate looks again every second
      // Clearing the key prints the offline card again if the connection is still missing, so the
      // player sees that the check took place.
      printedKey_.clear();
      Settle();
      return true;
    }
    // Without an Enter target Tap returns false, and the line ends in the reminder.
    if (Tap(current_.enter)) {
      Settle();
      return true;
    }
    Remind();
    return true;
  }
  if (const auto number = NumberIn(typed);
      number && *number >= 1 && *number <= static_cast<int>(current_.options.size())) {
    // Options are printed from 1 and stored from 0, so "2" takes index 1. The reference points
    // into current_, which Settle replaces, so it must not be used after that call.
    const TextOption& chosen = current_.options[static_cast<std::size_t>(*number - 1)];
    out_ << "Chosen: " << chosen.label << '\n';
    if (Tap(chosen.target)) {
      Settle();
      return true;
    }
  }
  Remind();
  return true;
}

// ---------------------------------------------------------------- printing

void TextPresenter::PrintRows(const std::string& speaker, const std::vector<std::string>& rows) {
  const std::string indent(speaker.empty() ? 0 : platform::DecodeUtf8(speaker).size() + 2, ' ');
  // A speaker without any text is still announced, with the name alone on its line.
  if (rows.empty() && !speaker.empty()) out_ << speaker << ":\n";
  for (std::size_t i = 0; i < rows.size(); ++i)
    out_ << (i == 0 ? (speaker.empty() ? std::string() : speaker + ": ") : indent) << rows[i] << '\n';
}

void TextPresenter::Print(const TextScreen& screen) {
  // The key decides alone: a caller that wants the same screen again has to clear printedKey_
  // first.
  if (screen.key == printedKey_) return;
  printedKey_ = screen.key;
  std::string text;
  // Joined from the rows, so that a question and the line shown before it compare equal whatever
  // blanks stood at the ends of their rows.
  for (std::size_t i = 0; i < screen.rows.size(); ++i) text += (i ? "\n" : "") + screen.rows[i];
  switch (screen.wait) {
    case TextWait::Line:
      if (screen.key != typedKey_) PrintRows(screen.speaker, screen.rows);
      printedText_ = text;
      break;
    case TextWait::Answers:
    case TextWait::TheEnd:
      // The question was shown as a line just before; after a resume it was not.
      if (text != printedText_) PrintRows(screen.speaker, screen.rows);
      printedText_ = text;
      break;
    default:
      for (const std::string& row : screen.rows) out_ << row << '\n';
      // After a menu or panel the question is no longer just above, so the next answers screen
      // prints it again.
      printedText_.clear();
      break;
  }
  for (std::size_t i = 0; i < screen.options.size(); ++i)
    out_ << "  " << i + 1 << ". " << screen.options[i].label << '\n';
  if (!screen.hint.empty()) out_ << screen.hint << '\n';
}

void TextPresenter::Remind() {
  const std::size_t count = current_.options.size();
  std::string choices;
  if (count == 1)
    choices = "type 1, ";
  else if (count > 1)
    choices = "type a number from 1 to " + std::to_string(count) + ", ";
  // The offline and name screens accept an empty line or typed text even without an Enter target,
  // so they are named here separately.
  const bool enter = current_.enter || current_.wait == TextWait::Offline || current_.wait == TextWait::Name;
  out_ << "Not understood: " << choices << (enter ? "press Enter to go on, " : "") << "h for help or q to quit.\n";
  Flush();
}

void TextPresenter::Flush() { out_ << std::flush; }

}  // namespace app

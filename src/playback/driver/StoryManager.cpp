/*
 * Plays the story by showing whatever the cursor of GlobalVariables::storyBook points at. Start
 * finds the collaborators, has the book read its scene and, after a delay, enters Show, to which
 * Next and ChoseAnswer return after each tap. Show stages a line, opens a question, or walks on
 * through the story items until the scene, the chapter or the story ends. Playing needs both
 * links_ and the book, so the entry points test them before they act. The reading position is
 * saved before a line or question is put on screen.
 */
#include "playback/driver/StoryManager.h"

#include <span>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "playback/actions/ActionManager.h"
#include "playback/bubble/TextBox.h"
#include "playback/bubble/TextFormat.h"
#include "playback/stage/ActorManager.h"
#include "playback/stage/StageObjectEffects.h"
#include "playback/stage/StageSprites.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "chapters/ScenaControler.h"
#include "story/StoryBook.h"

namespace game {

namespace {

constexpr engine::Vec2 kCoverShown{0, 0};
// The cover is moved out of view, not switched off, so anything still parented to it moves away
// with it.
constexpr engine::Vec2 kCoverHidden{0, 3000};
constexpr std::string_view kNoThumbnail = "null";  // an answer's tex when it shows no picture

// Takes channels of 0 to 255 and gives 0 to 1: 199 becomes about 0.78. The float divisor matters,
// as integer division would turn everything below 255 into 0.
engine::ColorF Rgb(int r, int g, int b) { return {r / 255.0F, g / 255.0F, b / 255.0F, 1}; }

// The colour words an answer's picture can be tinted with.
engine::ColorF AnswerColour(std::string_view word) {
  // The match is exact, including case. An empty or unknown word falls through to white, which
  // FillAnswer uses as the neutral colour.
  if (word == "Red") return Rgb(199, 41, 41);
  if (word == "Blue") return Rgb(56, 146, 190);
  if (word == "Black") return Rgb(0, 0, 0);
  if (word == "Pink") return Rgb(233, 154, 214);
  if (word == "Green") return Rgb(0, 191, 33);
  return Rgb(255, 255, 255);
}

// Each marker ends in an underscore, so a true result guarantees that FillAnswer finds one to
// split at. A marker without it would break that.
bool NamesColour(std::string_view tex) {
  for (std::string_view marker : {"Color_", "Answer_", "Text_"})
    if (tex.find(marker) != std::string_view::npos) return true;
  return false;
}

// Accepts null so that lookups can be chained; a null result goes on to the menu's play methods as
// it is.
engine::Animator* AnimatorOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Defined where StageObjectEffects is a complete type, which destroying effects_ needs.
StoryManager::StoryManager() = default;
StoryManager::~StoryManager() = default;

void StoryManager::Describe(engine::FieldVisitor& f) {
  // choiceser and the answer buttons are kept as object ids and resolved with FindById at each
  // use, so a lookup can come back null.
  f.Object("choiceser", choiceser);
  f.Objects("listBtnAnswers", listBtnAnswers);
  f.Field("listAnswerThumbs", listAnswerThumbs);
}

// Created on first use and then kept, so that all effect calls of this component share one
// instance. It is separate from the one a StageLink creates.
StageObjectEffects& StoryManager::Effects() {
  if (!effects_) effects_ = std::make_unique<StageObjectEffects>(Tree());
  return *effects_;
}

bool StoryManager::FindCollaborators() {
  CollaboratorSearch search(*this, "StoryManager");
  auto* menuManager = search.On<MenuManager>("Canvas", "MenuManager");
  auto* scenaControler = search.On<ScenaControler>("Canvas", "ScenaControler");
  auto* actionManager = search.Beside<ActionManager>("ActionManager");
  auto* actorManager = search.Beside<ActorManager>("ActorManager");
  engine::SceneObject* cover = search.Object("Talk/BlackCoverChoiceser");
  // The bubble is not searched for by path: it has to be registered by the time Start runs.
  TextBox* bubble = search.Require(registeredBubble_, "TextBox registered by the scene's bubble");
  // Tested only after all the lookups, and before the pointers are dereferenced. links_ is
  // therefore either complete or unset, and the other methods need just one test.
  if (!search.Complete()) return false;
  links_.Set({*menuManager, *actorManager, *actionManager, *scenaControler, *bubble, *cover});
  return true;
}

void StoryManager::Start() {
  if (!FindCollaborators()) return;
  if (!GlobalVariables::storyBook) {
    Tree().GetLog().Error("StoryManager: no story book; nothing to play");
    return;
  }
  // The scene has to be read before StartStory runs, since that asks the book for its current
  // line.
  GlobalVariables::storyBook->ReadCurrentScene();
  CallAfter(kStartDelay, [this] { StartStory(); }, "StartStory");
}

void StoryManager::OnApplicationPause(bool paused) {
  // Only going into the pause saves, not coming back. The book is tested here because
  // SaveReadingPosition dereferences it.
  if (paused && links_ && GlobalVariables::storyBook) SaveReadingPosition("the application pauses");
}

void StoryManager::SaveReadingPosition(std::string_view moment) {
  GlobalVariables::SaveCurrentProgress();
  engine::Log& log = Tree().GetLog();
  if (!log.Listens(engine::LogLevel::Info)) return;
  const StoryBook& book = *GlobalVariables::storyBook;
  log.Info("STORY: reading position saved as " + std::to_string(book.currentChapter) + "/" +
           std::to_string(book.currentScene) + "/" + std::to_string(book.currentStoryItem) + "/" +
           std::to_string(book.currentLine) + " (" + std::string(moment) + ")");
}

// Shows the cursor's position without moving it, so it serves the first line, a reset and the
// moment after an answer alike.
void StoryManager::StartStory() {
  if (links_ && GlobalVariables::storyBook) Show(GlobalVariables::storyBook->GetCurrentLine());
}

void StoryManager::Next() {
  if (!links_ || !GlobalVariables::storyBook) return;
  // The step may leave the last line of the item; Show takes a null line as the sign to open the
  // question or move on.
  GlobalVariables::storyBook->currentLine += 1;
  Show(GlobalVariables::storyBook->GetCurrentLine());
}

// Runs in the order of the record. The line must outlive the loop even if an action changes the
// book, so Show passes its own copy.
void StoryManager::RunActions(const Line& line) {
  for (const ActionStory& action : line.actions) links_->actionManager.DoAction(action);
}

void StoryManager::Show(const Line* line) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!links_ || !book) return;
  TextBox& bubble = links_->textBox;
  ActorManager& actors = links_->actorManager;
  if (line) {
    // A copy: an action may move the cursor or read scenes, which can change the book the line lives in.
    const Line shown = *line;
    SaveReadingPosition("a line is shown");
    // The line is set before the actor because the bubble types it when its opening ends. Passing
    // the address of a local is fine: the bubble keeps only the text.
    bubble.SetLine(&shown);
    actors.SetActor(shown);
    if (!actors.GetActor(shown.actor)) {
      // No actor to hang the bubble under means no typing would start: show the line as it is so the
      // player can go on.
      bubble.SetText(shown.textLine);
      bubble.ShowNextButton(true);
    }
    RunActions(shown);
    // Comes after SetLine, which would lift the hold, and after ShowNextButton, which would show
    // the button again.
    if (shown.textLine == kTheEnd) bubble.HoldNext();
    return;
  }
  if (book->GetCurrentType() == StoryItemType::Choices) {
    ShowChoiceser();
    return;
  }
  engine::Log& log = Tree().GetLog();
  // Passes over items that have neither a line nor a question. If the next item is empty and the
  // one after it has a line, the loop advances twice and then shows that line. The call to Show
  // nests only once, as its line is not null.
  for (;;) {
    log.Info("dosli smo do kraja, treba preci na sledeci StoryItem");
    if (!book->GetNextStoryItem()) {
      EndOfScene();
      return;
    }
    if (const Line* next = book->GetCurrentLine()) {
      Show(next);
      return;
    }
    if (book->GetCurrentType() == StoryItemType::Choices) {
      ShowChoiceser();
      return;
    }
  }
}

// Null stands for an index out of range as well as for an id that finds no object.
engine::SceneObject* StoryManager::AnswerButton(int index) const {
  if (index < 0 || index >= static_cast<int>(listBtnAnswers.size())) return nullptr;
  return Tree().FindById(listBtnAnswers[static_cast<std::size_t>(index)]);
}

void StoryManager::ShowChoiceser() {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!links_ || !book) return;
  TextBox& bubble = links_->textBox;
  SaveReadingPosition("a question is shown");
  links_->menuManager.PlayOpenSingleAnimaton(AnimatorOf(Tree().FindById(choiceser)));
  bubble.ShowNextButton(false);
  // With no line set, the bubble has nothing to type when it opens; the question appears whole
  // through SetText instead.
  bubble.SetLine(nullptr);

  if (const Line* question = book->GetCurrentQuestion()) {
    const Line asked = *question;
    bubble.SetText(asked.textLine);
    links_->actorManager.SetActor(asked);
  }
  links_->blackCoverChoiceser.Rect().anchoredPosition = kCoverShown;
  // Comes after SetActor, which can hang the bubble under the one who asks; while the question is
  // open it belongs under the cover.
  bubble.Object().SetParent(&links_->blackCoverChoiceser, true);
  // Visits all slots, not just the used ones, so that buttons left from a question with more
  // answers are switched off.
  for (int i = 0; i < kAnswerSlots; ++i) FillAnswer(i);
}

// Expects a book, which ShowChoiceser has tested. If the current item is not a Choices, the count
// is 0 and the button is hidden.
void StoryManager::FillAnswer(int index) {
  engine::SceneObject* button = AnswerButton(index);
  if (!button) {
    Tree().GetLog().Error("StoryManager: no answer button " + std::to_string(index) + " in listBtnAnswers");
    return;
  }
  StoryItem* item = GlobalVariables::storyBook->GetCurrentStoryItem();
  Choices* choice = item ? item->As<Choices>() : nullptr;
  const int count = choice ? static_cast<int>(choice->listAnswers.size()) : 0;
  engine::Text* label = nullptr;
  if (engine::SceneObject* text = button->Get("Text")) label = text->GetComponent<engine::Text>();

  if (index < count) {
    Answer& answer = choice->listAnswers[static_cast<std::size_t>(index)];
    button->SetActive(true);
    if (label) label->text = bubble::FormatAnswer(answer.textAnswer, LanguageManager::chosenLanguage);
    engine::ColorF colour = AnswerColour("");
    if (NamesColour(answer.tex)) {
      // The record is shortened for good, so a later opening of this choice finds no colour word.
      const std::size_t underscore = answer.tex.find('_');
      // Splits at the first underscore: "Color_Red" gives the word "Red" and leaves "Color" as the
      // picture name, which is looked up as "Thumb_Color" and then as "Color".
      colour = AnswerColour(std::string_view(answer.tex).substr(underscore + 1));
      answer.tex.resize(underscore);
    }
    // "null" is how a plain answer says it has no picture, not a picture that is missing: nothing to look up
    // and nothing to report. A name that matches no picture is still logged by the lookups.
    std::optional<engine::Sprite> picture;
    if (answer.tex != kNoThumbnail) {
      engine::Log& log = Tree().GetLog();
      picture = stage::GetSpriteFromSpriteArray(log, listAnswerThumbs, "Thumb_" + answer.tex);
      if (!picture) picture = stage::GetSpriteFromSpriteArray(log, listAnswerThumbs, answer.tex);
    }
    engine::SceneObject* thumb = button->Get("Thumb");
    engine::Image* image = nullptr;
    if (engine::SceneObject* holder = button->Get("Thumb/Image")) image = holder->GetComponent<engine::Image>();
    if (picture) {
      if (thumb) thumb->SetActive(true);
      if (image) {
        image->sprite = *picture;
        image->color = colour;
      }
    } else {
      if (thumb) thumb->SetActive(false);
      // Buttons are reused from question to question, so the earlier picture has to be cleared.
      if (image) image->sprite.reset();
    }
  } else {
    button->SetActive(false);
    if (label) label->text = "Answer" + std::to_string(index);
  }
  // Takes back the green that ChoseAnswer put on the button, for hidden slots too.
  if (auto* own = button->GetComponent<engine::Image>()) own->color = AnswerColour("");
}

void StoryManager::ChoseAnswer(engine::SceneObject* button) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!links_ || !book) return;
  std::vector<ActionStory> actions;
  for (int i = 0; button && i < static_cast<int>(listBtnAnswers.size()); ++i) {
    // The button's place in listBtnAnswers is the answer's index in the book, so the order of that
    // list matters.
    if (listBtnAnswers[static_cast<std::size_t>(i)] != button->Id()) continue;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = {0, 1, 0, 1};
    actions = book->SetAnswer(i);
    SaveReadingPosition("an answer is chosen");
    break;
  }
  TextBox& bubble = links_->textBox;
  engine::SceneObject& cover = links_->blackCoverChoiceser;
  // The bubble leaves the cover before the cover is moved away; otherwise it would go out of view
  // with it.
  bubble.Object().SetParent(cover.Parent(), true);
  cover.Rect().anchoredPosition = kCoverHidden;
  MenuManager& menu = links_->menuManager;
  menu.PlayStopSingleAnimaton(AnimatorOf(Tree().FindById(choiceser)));
  bubble.ShowNextButton(true);
  bubble.SetText("");
  StartStory();
  // The answer's actions run after StartStory, so they act on a stage that already shows what
  // follows the answer.
  for (const ActionStory& action : actions) links_->actionManager.DoAction(action);
  for (int i = 0; i < static_cast<int>(listBtnAnswers.size()); ++i)
    menu.PlayStopSingleAnimaton(AnimatorOf(AnswerButton(i)));
}

void StoryManager::AnswerAnimation(int index) {
  // Slots that FillAnswer switched off are passed over.
  engine::SceneObject* button = AnswerButton(index);
  if (links_ && button && button->ActiveSelf()) links_->menuManager.PlayOpenSingleAnimaton(AnimatorOf(button));
}

void StoryManager::ResetStory() {
  GlobalVariables::ResetStory();
  // StartStory fetches the book again, so no pointer to it is held across the reset.
  StartStory();
}

void StoryManager::EndOfScene() {
  if (!links_) return;
  Tree().GetLog().Info("dosli smo do kraja, treba preci na sledecu scenu");
  // Next is hidden and the actors are closed before the book is asked, so this happens whichever
  // way the scene ends.
  links_->textBox.ShowNextButton(false);
  links_->actorManager.CloseAll();
  // Callable by name from the layout: without a book there is no next scene to ask for.
  if (!GlobalVariables::storyBook) return;
  if (GlobalVariables::storyBook->GetNextScene())
    links_->scenaControler.GoToNextScene();
  else
    EndOfChapter();
}

void StoryManager::EndOfChapter() {
  if (!links_) return;
  Tree().GetLog().Info("dosli smo do kraja chaptera, treba preci na sledeci");
  if (!GlobalVariables::storyBook) return;
  // Even with another chapter to come, control goes to the end menu and not straight into that
  // chapter.
  if (GlobalVariables::storyBook->GetNextChapter())
    links_->scenaControler.GoToEndMenu();
  else
    EndOfStory();
}

void StoryManager::EndOfStory() {
  if (!links_) return;
  Tree().GetLog().Info("dosli smo do kraja price, treba preci na sledecu aplikaciju");
  // Outside the main menu scene the end of the story only opens the end menu and resets nothing
  // here. The reset below needs a call while the main menu is the active scene.
  if (Tree().ActiveScene().name != ScenaControler::kMainMenu) {
    links_->scenaControler.GoToEndMenu();
    return;
  }
  GlobalVariables::ResetStory();
  links_->scenaControler.GoToNextScene();
}

// This and the effect methods below test neither links_ nor the book, so they work even if Start
// gave up early.
void StoryManager::BallAnimation(const std::string& trigger) { Effects().BallAnimation(trigger); }
void StoryManager::BallSetActive(const std::string& active) { Effects().BallSetActive(active); }
void StoryManager::PaperAnimation() { Effects().PaperAnimation(); }
void StoryManager::PhotoAnimation() { Effects().PhotoAnimation(); }
void StoryManager::MomentAnimationStay(const std::string& active) { Effects().MomentAnimationStay(active); }
void StoryManager::MomentAnimation() { Effects().MomentAnimation(); }
void StoryManager::MomentAnimation2() { Effects().MomentAnimation2(); }
void StoryManager::FlashlightAnimation() { Effects().FlashlightAnimation(); }
void StoryManager::TeddyBearAnimation() { Effects().TeddyBearAnimation(); }
void StoryManager::ParticleOn(const std::string& onOff) { Effects().ParticleOn(onOff); }
void StoryManager::BackgroundShake() { Effects().BackgroundShake(); }

}  // namespace game

#include "playback/driver/StoryManager.h"

#include <span>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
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
constexpr engine::Vec2 kCoverHidden{0, 3000};

engine::ColorF Rgb(int r, int g, int b) { return {r / 255.0F, g / 255.0F, b / 255.0F, 1}; }

// The colour words an answer's picture can be tinted with.
engine::ColorF AnswerColour(std::string_view word) {
  if (word == "Red") return Rgb(199, 41, 41);
  if (word == "Blue") return Rgb(56, 146, 190);
  if (word == "Black") return Rgb(0, 0, 0);
  if (word == "Pink") return Rgb(233, 154, 214);
  if (word == "Green") return Rgb(0, 191, 33);
  return Rgb(255, 255, 255);
}

bool NamesColour(std::string_view tex) {
  for (std::string_view marker : {"Color_", "Answer_", "Text_"})
    if (tex.find(marker) != std::string_view::npos) return true;
  return false;
}

engine::Animator* AnimatorOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

void Remap(engine::ObjectId& id, const engine::ReferenceMap& map) {
  if (auto it = map.find(id); it != map.end()) id = it->second;
}

}  // namespace

StoryManager::StoryManager(const StoryManager& other)
    : ComponentOf(other),
      choiceser(other.choiceser),
      listBtnAnswers(other.listBtnAnswers),
      listAnswerThumbs(other.listAnswerThumbs) {}

StoryManager::StoryManager() = default;
StoryManager::~StoryManager() = default;

void StoryManager::Configure(engine::Fields& fields) {
  fields.ReadObject("choiceser", choiceser);
  fields.ReadObjects("listBtnAnswers", listBtnAnswers);
  fields.ReadSprites("listAnswerThumbs", listAnswerThumbs);
}

void StoryManager::RemapReferences(const engine::ReferenceMap& map) {
  Remap(choiceser, map);
  for (engine::ObjectId& id : listBtnAnswers) Remap(id, map);
}

StageObjectEffects& StoryManager::Effects() {
  if (!effects_) effects_ = std::make_unique<StageObjectEffects>(Tree());
  return *effects_;
}

void StoryManager::SetTextBox(TextBox* textBox) { textBox_ = textBox; }

void StoryManager::Awake() {
  engine::SceneTree& tree = Tree();
  if (engine::SceneObject* canvas = tree.Get("Canvas")) {
    menuManager_ = canvas->GetComponent<MenuManager>();
    scenaControler_ = canvas->GetComponent<ScenaControler>();
  }
  actionManager_ = Object().GetComponent<ActionManager>();
  actorManager_ = Object().GetComponent<ActorManager>();
  blackCoverChoiceser_ = tree.Get("Talk/BlackCoverChoiceser");
  if (!menuManager_) tree.GetLog().Error("StoryManager: no MenuManager on \"Canvas\"");
  if (!scenaControler_) tree.GetLog().Error("StoryManager: no ScenaControler on \"Canvas\"");
  if (!actionManager_) tree.GetLog().Error("StoryManager: no ActionManager on \"" + Object().Path() + "\"");
  if (!actorManager_) tree.GetLog().Error("StoryManager: no ActorManager on \"" + Object().Path() + "\"");
}

void StoryManager::Start() {
  if (!GlobalVariables::storyBook) {
    Tree().GetLog().Error("StoryManager: no story book; nothing to play");
    return;
  }
  GlobalVariables::storyBook->ReadCurrentScene();
  CallAfter(kStartDelay, [this] { StartStory(); }, "StartStory");
}

void StoryManager::StartStory() {
  if (GlobalVariables::storyBook) Show(GlobalVariables::storyBook->GetCurrentLine());
}

void StoryManager::Next() {
  if (!GlobalVariables::storyBook) return;
  GlobalVariables::storyBook->currentLine += 1;
  Show(GlobalVariables::storyBook->GetCurrentLine());
}

void StoryManager::ShowNextButton(bool shown) {
  if (textBox_) textBox_->SetButtonShown(textBox_->NextButton(), shown);
}

void StoryManager::RunActions(const Line& line) {
  for (const ActionStory& action : line.actions)
    if (actionManager_) actionManager_->DoAction(action);
}

void StoryManager::Show(const Line* line) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return;
  if (line) {
    // A copy: an action may move the cursor or read scenes, which can change the book the line lives in.
    const Line shown = *line;
    if (textBox_) textBox_->SetLine(&shown);
    if (actorManager_) actorManager_->SetActor(shown);
    if (textBox_ && (!actorManager_ || !actorManager_->GetActor(shown.actor))) {
      // No actor to hang the bubble under means no typing would start: show the line as it is so the
      // player can go on.
      textBox_->SetText(shown.textLine);
      ShowNextButton(true);
    }
    RunActions(shown);
    if (shown.textLine == kTheEnd && textBox_) textBox_->HoldNext();
    return;
  }
  if (book->GetCurrentType() == StoryItemType::Choices) {
    ShowChoiceser();
    return;
  }
  engine::Log& log = Tree().GetLog();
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

engine::SceneObject* StoryManager::AnswerButton(int index) const {
  if (index < 0 || index >= static_cast<int>(listBtnAnswers.size())) return nullptr;
  return Tree().FindById(listBtnAnswers[static_cast<std::size_t>(index)]);
}

void StoryManager::ShowChoiceser() {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return;
  if (menuManager_) menuManager_->PlayOpenSingleAnimaton(AnimatorOf(Tree().FindById(choiceser)));
  ShowNextButton(false);
  if (textBox_) textBox_->SetLine(nullptr);

  if (const Line* question = book->GetCurrentQuestion()) {
    const Line asked = *question;
    if (textBox_) textBox_->SetText(asked.textLine);
    if (actorManager_) actorManager_->SetActor(asked);
  }
  if (blackCoverChoiceser_) {
    blackCoverChoiceser_->Rect().anchoredPosition = kCoverShown;
    if (textBox_) textBox_->Object().SetParent(blackCoverChoiceser_, true);
  }
  for (int i = 0; i < kAnswerSlots; ++i) FillAnswer(i);
}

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
      colour = AnswerColour(std::string_view(answer.tex).substr(underscore + 1));
      answer.tex.resize(underscore);
    }
    engine::Log& log = Tree().GetLog();
    std::optional<engine::Sprite> picture = stage::GetSpriteFromSpriteArray(log, listAnswerThumbs, "Thumb_" + answer.tex);
    if (!picture) picture = stage::GetSpriteFromSpriteArray(log, listAnswerThumbs, answer.tex);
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
      if (image) image->sprite.reset();
    }
  } else {
    button->SetActive(false);
    if (label) label->text = "Answer" + std::to_string(index);
  }
  if (auto* own = button->GetComponent<engine::Image>()) own->color = AnswerColour("");
}

void StoryManager::ChoseAnswer(engine::SceneObject* button) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return;
  std::vector<ActionStory> actions;
  for (int i = 0; button && i < static_cast<int>(listBtnAnswers.size()); ++i) {
    if (listBtnAnswers[static_cast<std::size_t>(i)] != button->Id()) continue;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = {0, 1, 0, 1};
    actions = book->SetAnswer(i);
    break;
  }
  if (blackCoverChoiceser_) {
    if (textBox_) textBox_->Object().SetParent(blackCoverChoiceser_->Parent(), true);
    blackCoverChoiceser_->Rect().anchoredPosition = kCoverHidden;
  }
  if (menuManager_) menuManager_->PlayStopSingleAnimaton(AnimatorOf(Tree().FindById(choiceser)));
  ShowNextButton(true);
  if (textBox_) textBox_->SetText("");
  StartStory();
  for (const ActionStory& action : actions)
    if (actionManager_) actionManager_->DoAction(action);
  for (int i = 0; i < static_cast<int>(listBtnAnswers.size()); ++i)
    if (menuManager_) menuManager_->PlayStopSingleAnimaton(AnimatorOf(AnswerButton(i)));
}

void StoryManager::AnswerAnimation(int index) {
  engine::SceneObject* button = AnswerButton(index);
  if (button && button->ActiveSelf() && menuManager_) menuManager_->PlayOpenSingleAnimaton(AnimatorOf(button));
}

void StoryManager::ResetStory() {
  GlobalVariables::ResetStory();
  StartStory();
}

void StoryManager::EndOfScene() {
  Tree().GetLog().Info("dosli smo do kraja, treba preci na sledecu scenu");
  ShowNextButton(false);
  if (actorManager_) actorManager_->CloseAll();
  // Callable by name from the layout: without a book there is no next scene to ask for.
  if (!GlobalVariables::storyBook) return;
  if (GlobalVariables::storyBook->GetNextScene()) {
    if (scenaControler_) scenaControler_->GoToNextScene();
  } else {
    EndOfChapter();
  }
}

void StoryManager::EndOfChapter() {
  Tree().GetLog().Info("dosli smo do kraja chaptera, treba preci na sledeci");
  if (!GlobalVariables::storyBook) return;
  if (GlobalVariables::storyBook->GetNextChapter()) {
    if (scenaControler_) scenaControler_->GoToEndMenu();
  } else {
    EndOfStory();
  }
}

void StoryManager::EndOfStory() {
  Tree().GetLog().Info("dosli smo do kraja price, treba preci na sledecu aplikaciju");
  if (Tree().ActiveScene().name != ScenaControler::kMainMenu) {
    if (scenaControler_) scenaControler_->GoToEndMenu();
    return;
  }
  GlobalVariables::ResetStory();
  if (scenaControler_) scenaControler_->GoToNextScene();
}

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

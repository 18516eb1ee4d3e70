/*
 * Draws one chapter entry, in the main menu's row or alone in the end menu, and decides what a tap
 * on it does. The entry keeps a position, and Chapter() looks it up in the shared book at each
 * use, so a state changed in the book shows at the next OnStatusChange. SetChapter stores the
 * position, draws picture and title, and ends with OnStatusChange, which sets lock, tint and
 * extras by state. OnClick switches on the same state: play, ask for a reward ad, open the
 * preview, do nothing, or follow a promotion link.
 */
#include "chapters/ScrolItemChapter.h"

#include "chapters/ChapterPreview.h"
#include "chapters/ScenaControler.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/DisplayText.h"
#include "native/MoxalineCMS.h"
#include "platform/text/Numbers.h"
#include "progress/GlobalVariables.h"
#include "shell/PopUpManager.h"
#include "story/StoryBook.h"

namespace game {

namespace {

constexpr engine::ColorF kWhite{1, 1, 1, 1};
constexpr engine::ColorF kGray{0.55F, 0.55F, 0.58F, 1};

bool InEndMenu(const engine::SceneTree& tree) { return tree.ActiveScene().name == ScenaControler::kEndMenu; }

// Promotion entries: their title key and the analytics event of a tap.
struct Promotion {
  std::string_view name;
  // A pointer to a member, so the title is read from the current texts at each draw and follows a
  // change of language.
  std::string InterfaceTexts::*title;  // nullptr: a fixed title
  std::string_view fixedTitle;
  std::string_view event;
};
constexpr std::array<Promotion, 7> kPromotions{{
    {"orchid", &InterfaceTexts::orchid, "", "Promotion_Orchid"},
    {"lantern", &InterfaceTexts::lantern, "", "Promotion_Lantern"},
    {"garnet", &InterfaceTexts::garnet, "", "Promotion_Garnet"},
    {"parley", nullptr, "Parley", "Promotion_Bramble"},
    {"driftwood", &InterfaceTexts::driftwood, "", "Promotion_Bramble"},
    {"marquee", &InterfaceTexts::marquee, "", "Promotion_Bramble"},
    {"saffron", nullptr, "Saffron Tides", "Promotion_Bramble"},
}};

// Matches the whole name exactly; for null the callers fall back to the bramble title and event.
const Promotion* PromotionFor(std::string_view name) {
  for (const Promotion& promotion : kPromotions)
    if (promotion.name == name) return &promotion;
  return nullptr;
}

}  // namespace

void ScrolItemChapter::Awake() {
  // Either pointer may stay null when its object is missing, so OnClick checks both before use.
  if (engine::SceneObject* canvas = Tree().Find("Canvas")) {
    scenaControler_ = canvas->GetComponent<ScenaControler>();
    if (engine::SceneObject* popUp = canvas->Find("PopUp")) popUp_ = popUp->GetComponent<PopUpManager>();
  }
}

StoryChapter* ScrolItemChapter::Chapter() const {
  StoryBook* book = GlobalVariables::storyBook.get();
  // No book, or a position outside the list, gives null, which callers take as nothing to draw or
  // tap.
  if (!book || data.position < 0 || data.position >= static_cast<int>(book->listChapter.size())) return nullptr;
  return &book->listChapter[static_cast<std::size_t>(data.position)];
}

std::optional<int> ScrolItemChapter::Number() const {
  const StoryChapter* chapter = Chapter();
  if (!chapter) return std::nullopt;
  // "5" gives 5; a name that is not a number, such as "orchid", gives none.
  return platform::ParseInt32(chapter->name);
}

void ScrolItemChapter::SetData(const std::any& objData) {
  // The cast matches an exact int: a position packed as another integer type is refused and
  // logged.
  if (const int* position = std::any_cast<int>(&objData)) {
    SetChapter(*position);
    return;
  }
  Tree().GetLog().Error("ScrolItemChapter on \"" + Object().Path() + "\": the data is not a chapter position");
}

void ScrolItemChapter::SetChapter(int position) {
  data.position = position;
  TakeButton();
  const StoryChapter* chapter = Chapter();
  if (!chapter) {
    Tree().GetLog().Error("ScrolItemChapter on \"" + Object().Path() + "\": the book has no chapter at position " +
                          std::to_string(position));
    return;
  }
  // Row copies are named by their chapter, so each can be found by path ("Entry_3").
  if (Object().Name().ends_with("(Clone)")) Object().SetName("Entry_" + chapter->name);
  // In the end menu, showing chapter 5 raises a lastPlayed of 4 to 5 and leaves a higher one
  // alone. OnClick measures against this value, so it is set before the entry can be tapped.
  if (InEndMenu(Tree()))
    if (const auto n = Number(); n && GlobalVariables::lastPlayed < *n) GlobalVariables::lastPlayed = *n;
  DrawPicture(*chapter);
  DrawTitle(*chapter);
  OnStatusChange();
}

void ScrolItemChapter::DrawPicture(const StoryChapter& chapter) const {
  engine::SceneObject* holder = Object().Find("Chapter_Img");
  auto* image = holder ? holder->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  const std::string name = "chapter_" + chapter.name;
  engine::Assets& assets = Tree().GetAssets();
  const engine::Sprite* sprite = nullptr;
  // The chapter sheet comes first; the promotion sheet is tried when the first is absent or lacks
  // the name.
  for (const char* sheet : {kChapterSheet, kPromotionSheet})
    if (const engine::SpriteSheet* found = assets.Sheet(sheet); found && (sprite = found->Find(name))) break;
  // Without a sprite the image is cleared, so an entry given a new position does not keep the old
  // picture.
  if (sprite)
    image->sprite = *sprite;
  else
    image->sprite.reset();
}

std::string ScrolItemChapter::TitleFor(const StoryChapter& chapter) {
  const InterfaceTexts& t = LanguageManager::texts;
  // Any state but Promotion gets the chapter word and its name; DrawTitle deals with End before
  // calling here.
  if (chapter.state != ChapterStatus::Promotion) return JoinForDisplay({t.chapter, chapter.name});
  if (const Promotion* promotion = PromotionFor(chapter.name))
    return promotion->title ? t.*promotion->title : std::string(promotion->fixedTitle);
  // A promotion whose name is not in the table.
  return t.bramble;
}

void ScrolItemChapter::DrawTitle(const StoryChapter& chapter) const {
  engine::SceneObject* holder = Object().Find("Chapter/Text");
  if (auto* text = holder ? holder->GetComponent<engine::Text>() : nullptr)
    text->text = chapter.state == ChapterStatus::End ? LanguageManager::texts.end : TitleFor(chapter);
}

void ScrolItemChapter::OnLanguageChange() {
  // The title is the one part drawn here that depends on the language, so picture and state stay
  // untouched.
  if (const StoryChapter* chapter = Chapter()) DrawTitle(*chapter);
}

void ScrolItemChapter::Show(const char* child, bool on) const {
  // Children that are absent are skipped, so entries with different layouts can share the same
  // code.
  if (engine::SceneObject* object = Object().Find(child)) object->SetActive(on);
}

void ScrolItemChapter::OnStatusChange() {
  const StoryChapter* chapter = Chapter();
  if (!chapter) return;
  auto* tint = Object().GetComponent<engine::Image>();
  auto setTint = [tint](const engine::ColorF& colour) {
    if (tint) tint->color = colour;
  };
  // A case sets just the children it names; the others keep the state they had.
  switch (chapter->state) {
    case ChapterStatus::Unlock: {
      Show("ImgLock", false);
      bool white = InEndMenu(Tree());
      if (!white) {
        // Position n holds the chapter after this one: read when this one can be played in order.
        const StoryBook* book = GlobalVariables::storyBook.get();
        // Chapter "3" sits at position 2 and looks at position 3. With chapter 2 the last
        // finished, SetReadFlags marks positions up to 3, so chapter 3 is white and chapter 4
        // grey. A name without a number, or a number past the list, stays grey.
        const auto n = Number();
        white = book && n && *n >= 0 && *n < static_cast<int>(book->listChapter.size()) &&
                book->listChapter[static_cast<std::size_t>(*n)].read;
      }
      setTint(white ? kWhite : kGray);
      Show("Shade", false);
      // Runs for any unlocked entry that is refreshed, whichever chapter the preview was given.
      if (ChapterPreview* preview = ChapterPreview::Instance()) preview->CanvasShower(false);
      break;
    }
    case ChapterStatus::FreeToUnlock:
      Show("ImgLock", true);
      setTint(kGray);
      Show("Slider", true);
      Show("Slider/TextTime", true);
      Show("ButtonWatchVideo", true);
      break;
    case ChapterStatus::Lock:
      Show("ImgLock", true);
      setTint(kGray);
      Show("Shade", false);
      break;
    case ChapterStatus::End:
      Show("ImgLock", false);
      setTint(kWhite);
      // End is the one state that switches the button off; OnClick ignores it as well.
      if (button) button->interactable = false;
      // The state may have become End after SetChapter drew the title, so it is drawn again with
      // the end text.
      DrawTitle(*chapter);
      Show("Shade", false);
      break;
    case ChapterStatus::Promotion:
      Show("ImgLock", false);
      setTint(kWhite);
      Show("AdIcon", true);
      Show("Shade", false);
      break;
  }
}

void ScrolItemChapter::OnClick() {
  StoryChapter* chapter = Chapter();
  if (!chapter) return;
  engine::Log& log = Tree().GetLog();
  log.Info("Klikno na ItemChapter " + chapter->name);
  const auto n = Number();
  switch (chapter->state) {
    case ChapterStatus::Unlock:
      if (!n) {
        log.Error("ScrolItemChapter: the unlocked chapter \"" + chapter->name + "\" has no number; nothing to play");
        return;
      }
      // With lastPlayed at 4, chapter 5 plays and chapter 6 asks to finish the previous one.
      // Chapter 3 is exempt and plays whatever lastPlayed is.
      if (*n >= GlobalVariables::lastPlayed + 2 && *n != 3) {
        if (popUp_) popUp_->ShowFinishPrevious();
        return;
      }
      // Chapter "5" passes 4. It comes before the move because, from the main menu, GoToNextScene
      // reads the book's current scene within the call.
      GlobalVariables::SetChapterStory(*n - 1);
      if (scenaControler_) scenaControler_->GoToNextScene();
      return;
    case ChapterStatus::FreeToUnlock:
      // Chapter "5" stores 4; a name without a number stores the entry's own position. The value
      // is saved before the ad is requested, so it is already in the store when the ad's outcome
      // arrives.
      GlobalVariables::Prefs().SetInt("ChapterReward", n ? *n - 1 : data.position);
      GlobalVariables::Prefs().Save();
      MoxalineCMS::FlurryEvent("GetReward" + chapter->name);
      MoxalineCMS::ShowAd("Reward");
      return;
    case ChapterStatus::Lock:
      // In the end menu a tap on a locked entry does nothing.
      if (Tree().ActiveScene().name == ScenaControler::kMainMenu)
        if (ChapterPreview* preview = ChapterPreview::Instance()) preview->SetData(this);
      return;
    case ChapterStatus::End:
      return;
    case ChapterStatus::Promotion: {
      const Promotion* promotion = PromotionFor(chapter->name);
      // A name missing from the table is counted under the bramble event, and its link still
      // opens.
      MoxalineCMS::FlurryEvent(std::string(promotion ? promotion->event : "Promotion_Bramble"));
      Tree().App().OpenURL(chapter->linkgp);
      return;
    }
  }
}

}  // namespace game

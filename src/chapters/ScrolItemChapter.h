#pragma once
// A chapter's button in the row (and the end menu's single entry): picture,
// title and status, and what a tap does by status: play, watch a video to
// shorten the wait, open the wait preview, or open a promoted game's page.
//
// The entry holds the chapter's position in the book and looks the chapter
// up at each use: the book object is replaced whenever the main menu opens.
//
// Children (paths below the entry): Chapter_Img, Chapter/Text, Shade,
// ImgLock, Slider, Slider/TextTime, ButtonWatchVideo, AdIcon.

#include <optional>
#include <string>

#include "chapters/ScrollItem.h"
#include "localisation/LanguageManager.h"

namespace game {

struct StoryChapter;

struct ChapterEntryData {
  int position = -1;  // in the book's chapter list
};

class ScrolItemChapter : public engine::ComponentOf<ScrolItemChapter, ScrollItem<ChapterEntryData>>,
                         public LanguageListener {
 public:
  static constexpr const char* kChapterSheet = "Texture/Ui_languages";
  static constexpr const char* kPromotionSheet = "Texture/Ui_PromotionIcons";

  // Nothing is set in the scene; a copy starts with no data.
  void Describe(engine::FieldVisitor& /*fields*/) override {}
  // The scene controller and the pop-up, found once.
  void Awake() override;

  // Takes the chapter's position in the book (an int).
  void SetData(const std::any& objData) override;
  // Shows the chapter at that position.
  void SetChapter(int position);
  void OnStatusChange();
  void OnClick() override;
  // Titles follow the language (the preview and the row redraw on a change).
  void OnLanguageChange() override;
  void RefreshUnlockItemData() override {}
  void OnInterfaceLanguageChanged() override { OnLanguageChange(); }

  // The chapter shown, or nullptr when the book has none at the position.
  StoryChapter* Chapter() const;
  // Its number (a playable chapter's name), or none for a promotion entry.
  std::optional<int> Number() const;

  // The title for a chapter name and state, in the current language.
  static std::string TitleFor(const StoryChapter& chapter);

 private:
  void Show(const char* child, bool on) const;
  class ScenaControler* scenaControler_ = nullptr;
  class PopUpManager* popUp_ = nullptr;
  void DrawPicture(const StoryChapter& chapter) const;
  void DrawTitle(const StoryChapter& chapter) const;
};

}  // namespace game

/*
 * Rebuilds a row of buttons from a list and scrolls it to a chapter. AddList empties the row,
 * copies the hidden template once per element, attaches the named behaviour, hands it the element
 * and raises a flag that LateUpdate works off after the fill. The template is kept by id and
 * looked up at each use, so unless the scene sets that id, Awake has to run before a fill.
 */
#include "chapters/Scroll.h"

#include "chapters/ScrolItemChapter.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "platform/text/Numbers.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void Scroll::Describe(engine::FieldVisitor& f) { f.Object("buttonEmpty", buttonEmpty); }

void Scroll::Awake() {
  if (!buttonEmpty)
    if (engine::SceneObject* child = Object().Find(kTemplate)) buttonEmpty = child->Id();
  if (engine::SceneObject* empty = Template())
    empty->SetActive(false);
  else
    Tree().GetLog().Error("Scroll on \"" + Object().Path() + "\": no template \"ButtonEmpty\"; the row stays empty");
}

engine::SceneObject* Scroll::Template() const { return buttonEmpty ? Tree().FindById(buttonEmpty) : nullptr; }

// A snapshot of the live items without the template, so callers may destroy items or run callbacks
// while looping. Items already being destroyed are left out, which keeps a refill from touching
// the old ones again.
std::vector<engine::SceneObject*> Scroll::Items() const {
  std::vector<engine::SceneObject*> items;
  for (engine::SceneObject* child : Object().Children())
    if (child->Name() != kTemplate && !child->IsDestroying()) items.push_back(child);
  return items;
}

void Scroll::LateUpdate() {
  if (refreshLaguage) {
    // Cleared before the calls, so a refresh requested from within one of them is kept for the
    // next frame.
    refreshLaguage = false;
    for (engine::SceneObject* item : Items())
      if (auto* behaviour = item->GetComponent<ScrollItemBase>()) behaviour->OnLanguageChange();
  }
  if (refreshPrice) {
    refreshPrice = false;
    for (engine::SceneObject* item : Items())
      if (auto* behaviour = item->GetComponent<ScrollItemBase>()) behaviour->RefreshUnlockItemData();
  }
}

void Scroll::AddList(const std::string& name, const std::vector<std::any>& listItems) {
  ClearScroll();
  for (const std::any& element : listItems) AddButton(name, element);
  refreshLaguage = true;
}

engine::SceneObject* Scroll::AddButton() {
  engine::SceneObject* empty = Template();
  if (!empty) return nullptr;
  engine::SceneObject& copy = Tree().Instantiate(*empty, &Object());
  copy.Rect().localScale = empty->Rect().localScale;
  copy.SetActive(true);
  return &copy;
}

engine::SceneObject* Scroll::AddButton(const std::string& componentName, const std::any& data) {
  engine::SceneObject* copy = AddButton();
  if (!copy) return nullptr;
  // If AddComponent gives nullptr the cast does too, so a failed attach and a wrong type share the
  // error below.
  auto* item = dynamic_cast<ScrollItemBase*>(copy->AddComponent(componentName));
  if (!item) {
    Tree().GetLog().Error("Scroll: \"" + componentName + "\" is not a row item type; the item has no behaviour");
    return copy;
  }
  item->SetData(data);
  return copy;
}

void Scroll::ClearScroll() {
  for (engine::SceneObject* item : Items()) {
    Tree().GetLog().Info("DestroyItem");
    Tree().Destroy(*item);
  }
}

void Scroll::ScrollToLast() {
  tempNameScrollTo.clear();
  if (const StoryBook* book = GlobalVariables::storyBook.get()) {
    for (const StoryChapter& chapter : book->listChapter) {
      // A locked or end chapter stops the walk before its name is noted, one free to unlock just
      // after: with 1 and 2 passed, 3 free to unlock and 4 locked, the row goes to 3.
      if (chapter.state == ChapterStatus::Lock || chapter.state == ChapterStatus::End) break;
      tempNameScrollTo = chapter.name;
      if (chapter.state == ChapterStatus::FreeToUnlock) break;
    }
  }
  ScrollToPosition();
}

void Scroll::ScrollToPosition() {
  // The number only guards the scroll; the match below compares names as text.
  const auto wanted = platform::ParseInt32(tempNameScrollTo);
  if (!wanted || *wanted < 0) return;
  const auto* layout = Object().GetComponent<engine::HorizontalLayoutGroup>();
  const float s = layout ? layout->spacing : 0;
  float x = layout ? layout->paddingLeft : 0;
  float q = 0;
  for (engine::SceneObject* child : Object().Children()) {
    if (child->IsDestroying()) continue;
    const float width = child->Rect().sizeDelta.x;
    if (auto* entry = child->GetComponent<ScrolItemChapter>()) {
      const StoryChapter* chapter = entry->Chapter();
      if (chapter && chapter->name == tempNameScrollTo) break;
      x -= s + width;
      q = width * 0.25F;
    } else if (child->Name() != kTemplate && width > 0) {
      x -= s + width;
    }
  }
  // With padding 0, spacing 10 and items 400 wide, the third chapter gives x = -820 and q = 100,
  // so the row goes to 10 - 820 - 100 = -910. For the first chapter nothing is passed and the
  // result is 10.
  Object().Rect().anchoredPosition.x = s + x - q;
}

}  // namespace game

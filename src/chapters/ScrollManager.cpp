/*
 * Turns the book's chapters into a list of positions, hands it to the row on the same object and
 * rewinds the scroll view on the parent. Awake has to come first, as it finds that row; without a
 * book the list is empty and the row is just cleared.
 */
#include "chapters/ScrollManager.h"

#include <any>
#include <vector>

#include "chapters/Scroll.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ScrollView.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void ScrollManager::Awake() {
  scroll = Object().GetComponent<Scroll>();
  if (!scroll)
    Tree().GetLog().Error("ScrollManager on \"" + Object().Path() + "\": no Scroll on its own object; no list opens");
}

void ScrollManager::OpenScroll(const std::string& name) {
  if (name == "Chapter") {
    // Positions in the whole book, not in this list: with five chapters and the third in state End
    // it holds 0, 1, 3, 4.
    std::vector<std::any> chapters;
    if (const StoryBook* book = GlobalVariables::storyBook.get())
      for (std::size_t i = 0; i < book->listChapter.size(); ++i)
        if (book->listChapter[i].state != ChapterStatus::End) chapters.emplace_back(static_cast<int>(i));
    if (scroll) scroll->AddList("ScrolItemChapter", chapters);
  } else {
    Tree().GetLog().Error("Pozvana je kategorija sa razlicitim imenom: - " + name);
  }
  engine::SceneObject* view = Object().Parent();
  if (auto* scrollView = view ? view->GetComponent<engine::ScrollView>() : nullptr) {
    if (engine::SceneObject* bar = Tree().FindById(scrollView->horizontalScrollbar))
      if (auto* scrollbar = bar->GetComponent<engine::Scrollbar>()) scrollbar->SetValue(0);
    scrollView->SetHorizontalNormalizedPosition(0);
  }
}

void ScrollManager::OpenScrollAfter(const std::string& name) {
  // Several requests within the delay end in one fill, with the last name given.
  CancelCalls(kOpenCall);
  CallAfter(GlobalVariables::timeForScrollRefresh, [this, name] { OpenScroll(name); }, kOpenCall);
}

}  // namespace game

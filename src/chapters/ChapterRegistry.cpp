/*
 * Ties the chapter layer's component types to the names they are registered under, and selected
 * methods to names they can be called by. One function does it all: it registers the localisation
 * components first, then makes one chained call for each component. The names are plain strings,
 * separate from the C++ identifiers, so renaming a class or method in code does not change them.
 */
#include "chapters/ChapterRegistry.h"

#include "chapters/ChapterPreview.h"
#include "chapters/HomeButton.h"
#include "chapters/NotificationLogic.h"
#include "chapters/ScenaControler.h"
#include "chapters/ScrolItemChapter.h"
#include "chapters/Scroll.h"
#include "chapters/ScrollManager.h"
#include "chapters/SelectedCategoryController.h"
#include "engine/scene/Registry.h"
#include "localisation/LocalisationRegistry.h"

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry) {
  RegisterLocalisationComponents(registry);
  registry.Register<ScenaControler>("ScenaControler")
      .Method("GoToNextScene", &ScenaControler::GoToNextScene)
      .Method("GoToNextSceneAfterAnima", &ScenaControler::GoToNextSceneAfterAnima)
      .Method("GoToHome", &ScenaControler::GoToHome)
      .Method("GoToHomeAfterAnim", &ScenaControler::GoToHomeAfterAnim)
      .Method("GoToEndMenu", &ScenaControler::GoToEndMenu)
      .Method("GoToEndMenuAfterAnim", &ScenaControler::GoToEndMenuAfterAnim)
      .Method("ShowInsertName", &ScenaControler::ShowInsertName)
      .Method("SetScrollChapters", &ScenaControler::SetScrollChapters)
      .Method("RefreshChapterInterface", &ScenaControler::RefreshChapterInterface);
  registry.Register<HomeButton>("HomeButton");
  registry.Register<Scroll>("Scroll")
      .Method("ScrollToLast", &Scroll::ScrollToLast)
      .Method("ScrollToPosition", &Scroll::ScrollToPosition)
      .Method("ClearScroll", &Scroll::ClearScroll);
  registry.Register<ScrollManager>("ScrollManager")
      .Method("OpenScroll", &ScrollManager::OpenScroll)
      .Method("OpenScrollAfter", &ScrollManager::OpenScrollAfter);
  // The registered name differs from the class name, and the chapter entry below refers to this
  // string as its base, so the two strings must change together.
  registry.Register<ScrollItemBase>("ScrollItem")
      .Method("OnClick", &ScrollItemBase::OnClick)
      .Method("setOnOnClickAction", &ScrollItemBase::setOnOnClickAction)
      .Method("setOffOnClickAction", &ScrollItemBase::setOffOnClickAction);
  registry.Register<ScrolItemChapter>("ScrolItemChapter").Base("ScrollItem").Method("OnStatusChange", &ScrolItemChapter::OnStatusChange);
  // Only these five methods get names here; the rest of the preview is reached through C++ calls.
  // SetData takes an entry, so its argument type is given explicitly.
  registry.Register<ChapterPreview>("ChapterPreview")
      .Method("ReduceTime", &ChapterPreview::ReduceTime)
      .Method("Hide", &ChapterPreview::Hide)
      .Method("Refresh", &ChapterPreview::Refresh)
      .Method("TimeSetting", &ChapterPreview::TimeSetting)
      .Method<ScrolItemChapter>("SetData", &ChapterPreview::SetData);
  // Registered without methods, so this call gives none of them a callable name.
  registry.Register<NotificationLogic>("NotificationLogic");
  registry.Register<SelectedCategoryController>("SelectedCategoryController")
      .Method("DetermineSelection", &SelectedCategoryController::DetermineSelection);
}

}  // namespace game

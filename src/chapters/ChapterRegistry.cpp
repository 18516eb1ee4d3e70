#include "chapters/ChapterRegistry.h"

#include "chapters/HomeButton.h"
#include "chapters/ScenaControler.h"
#include "engine/scene/Registry.h"

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry) {
  registry.Register<ScenaControler>("ScenaControler")
      .Method("GoToNextScene", &ScenaControler::GoToNextScene)
      .Method("GoToNextSceneAfterAnima", &ScenaControler::GoToNextSceneAfterAnima)
      .Method("GoToHome", &ScenaControler::GoToHome)
      .Method("GoToHomeAfterAnim", &ScenaControler::GoToHomeAfterAnim)
      .Method("GoToEndMenu", &ScenaControler::GoToEndMenu)
      .Method("GoToEndMenuAfterAnim", &ScenaControler::GoToEndMenuAfterAnim);
  registry.Register<HomeButton>("HomeButton");
}

}  // namespace game

/*
 * Enters the two tester components in the registry under string names, together with the test
 * panel's methods that are reached by name.
 */
#include "devtools/DevtoolsRegistry.h"

#include "devtools/HUDFPS.h"
#include "devtools/HelpTest.h"
#include "engine/scene/Registry.h"

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) {
  registry.Register<HUDFPS>("HUDFPS");
  // These strings are separate from the C++ names: renaming a method leaves its string as it is,
  // and whoever asks by the string depends on it.
  registry.Register<HelpTest>("HelpTest")
      .Method("ShowHidePanel", &HelpTest::ShowHidePanel)
      .Method("SetChapNum", &HelpTest::SetChapNum)
      .Method("SetNextSceneParam", &HelpTest::SetNextSceneParam)
      .Method("SetNextStoryItemIndex", &HelpTest::SetNextStoryItemIndex)
      .Method("SetNextSceneIndex", &HelpTest::SetNextSceneIndex)
      .Method("GoToChosenScene", &HelpTest::GoToChosenScene)
      .Method("ResetPreferences", &HelpTest::ResetPreferences)
      .Method("SaveScreenShoot", &HelpTest::SaveScreenShoot);
}

}  // namespace game

/*
 * Picks the scene load that follows the closed cover from the shared flag's value.
 */
#include "chapters/SceneTransitions.h"

#include "progress/GlobalVariables.h"

namespace game {

void SceneTransitions::FinishTransition() {
  switch (GlobalVariables::isNextScene) {
    case 2: GoToEndMenuAfterAnim(); break;
    case 1: GoToNextSceneAfterAnima(); break;
    default: GoToHomeAfterAnim(); break;
  }
}

}  // namespace game

#pragma once
// The second phase of a scene change: what the transition cover's closing
// clip leads to. ScenaControler implements it; the animation event receiver
// calls it when the clip ends.

namespace game {

class SceneTransitions {
 public:
  virtual void GoToNextSceneAfterAnima() = 0;
  virtual void GoToHomeAfterAnim() = 0;
  virtual void GoToEndMenuAfterAnim() = 0;

  // By GlobalVariables::isNextScene: 2 the end menu, 1 the current story
  // scene, anything else home.
  void FinishTransition();

 protected:
  ~SceneTransitions() = default;
};

}  // namespace game

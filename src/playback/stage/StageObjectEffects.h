#pragma once
// The one-shot and lasting effect objects of a story scene under
// "Canvas/Panel/Talk" (basketball, paper, photo, moments, flashlight, teddy
// bear, particles) and the background shake. The story driver owns one and
// forwards its methods of the same names. "On" is the exact text "On".
//
// Objects are looked up when an effect is asked for (hidden ones too), so
// the effects work whatever the scene builds after the driver; a missing
// object is logged and the effect skipped.

#include <string>
#include <string_view>

namespace engine {
class Animator;
class SceneObject;
class SceneTree;
}  // namespace engine

namespace game {

class StageObjectEffects {
 public:
  explicit StageObjectEffects(engine::SceneTree& tree) : tree_(&tree) {}

  void BallAnimation(const std::string& trigger);
  void BallSetActive(const std::string& active);
  void PaperAnimation();
  void PhotoAnimation();
  void MomentAnimation();
  void MomentAnimation2();
  void MomentAnimationStay(const std::string& active);
  void FlashlightAnimation();
  void TeddyBearAnimation();
  void ParticleOn(const std::string& onOff);
  void BackgroundShake();

 private:
  engine::SceneObject* Object(std::string_view path) const;
  engine::Animator* AnimatorOf(std::string_view path) const;
  void Show(std::string_view path, bool show) const;

  engine::SceneTree* tree_;
};

}  // namespace game

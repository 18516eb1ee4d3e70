#pragma once
// What the stage asks of the playback components around it, as the small
// interfaces those components implement: the text bubble (TextBox) and the
// story driver (StoryManager). The stage holds plain references to them,
// found once; its tests stand in for them without a whole story scene.

#include <string>

namespace engine {
class SceneObject;
}

namespace game::stage {

class Bubble {
 public:
  // Hangs the bubble under the actor's "HolderTexBox/PositionTexBox" and opens it.
  virtual void SetPosition(engine::SceneObject* actor) = 0;
  // Starts typing the line handed to the bubble (the end of its opening).
  virtual void AnimScaleFinish() = 0;
  // Shows a text at once, stopping any typing.
  virtual void SetText(const std::string& text) = 0;
  // Clears the bubble and moves the story on.
  virtual void Next() = 0;
  // Keeps Next hidden until the next line: nothing on stage may be tapped meanwhile.
  virtual void HoldNext() = 0;

 protected:
  ~Bubble() = default;
};

class Driver {
 public:
  // Opens answer button index if it is in use (the answer panel's clip).
  virtual void AnswerAnimation(int index) = 0;

 protected:
  ~Driver() = default;
};

}  // namespace game::stage

#pragma once
// The frame-rate display for testers, on its own UI text: every half second
// the mean rate of the frames since the last refresh, with two decimals and
// " FPS", coloured by how smooth it is, and on the next line the scene it
// was opened in. It stays only while the player's name contains the
// developer access name (the "developerAccessName" setting); for anyone else,
// an unnamed player included, its object goes before the first frame.
//
//   rate < 15        red
//   15 <= rate < 25  yellow
//   rate >= 25       green

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class Text;
}

namespace game {

// What the display shows for a rate: "rate FPS", a line break and the scene line.
std::string FrameRateText(float rate, std::string_view sceneLine);
engine::ColorF FrameRateColour(float rate);
// Whether the tester's tools are kept for this player name.
bool KeepsDeveloperDisplay(std::string_view playerName, std::string_view accessName);

class HUDFPS : public engine::ComponentOf<HUDFPS> {
 public:
  static constexpr const char* kAccessNameSetting = "developerAccessName";
  // The story scene's own name stands in for a scene named this.
  static constexpr const char* kGameplayScene = "Gameplay";

  float updateInterval = 0.5F;

  void Describe(engine::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  // Between refreshes a frame only adds to the sums, which a skip replays.
  int IdleFrames(float deltaTime, int limit) const override;
  void SkipFrames(float deltaTime, int frames) override;

 private:
  void Step(float deltaTime);
  void Refresh();

  float accum_ = 0;
  int frames_ = 0;
  float timeleft_ = 0;
  engine::ComponentId textFPS_ = 0;
  std::string sceneName_;
};

}  // namespace game

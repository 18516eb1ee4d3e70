#include "devtools/HUDFPS.h"

#include <array>
#include <cstdio>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

namespace {

struct Band {
  float below;  // the band holds rates below this
  engine::ColorF colour;
};
constexpr engine::ColorF kGreen{0, 1, 0, 1};
constexpr std::array<Band, 2> kBands{{
    {15, {1, 0, 0, 1}},  // red
    {25, {1, 1, 0, 1}},  // yellow
}};

// The story book's current scene, read without moving the cursor (a display
// must not start the chapter's branch look-up).
std::string CurrentStoryScene() {
  const StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return {};
  const auto chapter = static_cast<std::size_t>(book->currentChapter);
  if (book->currentChapter < 0 || chapter >= book->listChapter.size()) return {};
  const auto& scenes = book->listChapter[chapter].listStoryScene;
  const auto scene = static_cast<std::size_t>(book->currentScene);
  if (book->currentScene < 0 || scene >= scenes.size()) return {};
  return scenes[scene].nameScene;
}

}  // namespace

std::string FrameRateText(float rate, std::string_view sceneLine) {
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(rate));
  return std::string(number) + " FPS\n" + std::string(sceneLine);
}

engine::ColorF FrameRateColour(float rate) {
  for (const Band& band : kBands)
    if (rate < band.below) return band.colour;
  return kGreen;
}

bool KeepsDeveloperDisplay(std::string_view playerName, std::string_view accessName) {
  // An empty access name is no one's: "contains" would hold for every player.
  return !accessName.empty() && playerName.find(accessName) != std::string_view::npos;
}

void HUDFPS::Describe(engine::FieldVisitor& f) { f.Field("updateInterval", updateInterval); }

void HUDFPS::Start() {
  timeleft_ = updateInterval;
  if (auto* text = Object().GetComponent<engine::Text>()) textFPS_ = text->Id();
  sceneName_ = Tree().ActiveScene().name;
  const std::string access = engine::Settings::Current().TextOr(kAccessNameSetting, "");
  if (!KeepsDeveloperDisplay(GlobalVariables::strMyName, access)) Tree().Destroy(Object());
}

void HUDFPS::Step(float deltaTime) {
  timeleft_ -= deltaTime;
  // A stopped clock has no rate: time scale over frame time would be 0 / 0.
  if (deltaTime > 0) {
    accum_ += Tree().Time().timeScale / deltaTime;
    ++frames_;
  }
}

void HUDFPS::Update() {
  Step(Tree().Time().deltaTime);
  if (timeleft_ <= 0) Refresh();
}

void HUDFPS::Refresh() {
  const float rate = frames_ > 0 ? accum_ / static_cast<float>(frames_) : 0;
  const std::string sceneLine = Tree().ActiveScene().name != kGameplayScene ? sceneName_ : CurrentStoryScene();
  if (auto* text = Tree().FindComponent<engine::Text>(textFPS_)) {
    text->text = FrameRateText(rate, sceneLine);
    text->color = FrameRateColour(rate);
  }
  accum_ = 0;
  frames_ = 0;
  timeleft_ = updateInterval;
}

int HUDFPS::IdleFrames(float deltaTime, int limit) const {
  // The frames before the one that refreshes the text.
  float left = timeleft_;
  for (int frame = 0; frame < limit; ++frame) {
    left -= deltaTime;
    if (left <= 0) return frame;
  }
  return limit;
}

void HUDFPS::SkipFrames(float deltaTime, int frames) {
  for (int frame = 0; frame < frames; ++frame) Step(deltaTime);
}

}  // namespace game

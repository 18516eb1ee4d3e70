#pragma once
// Runs scripts in this process against the scene fixture under
// tests/script/fixtures: engine components, a probe whose methods the call
// line reaches, and an audio output that remembers what plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/AudioOutput.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Text.h"

namespace scripttest {

inline const std::filesystem::path kFixture = std::filesystem::path(SG_SOURCE_DIR) / "tests/script/fixtures";

// Plays nothing, but a voice counts as playing until it is stopped.
class RecordingAudio final : public engine::AudioOutput {
 public:
  Voice Play(const std::filesystem::path&, bool, float) override {
    playing_[++last_] = true;
    return last_;
  }
  void Stop(Voice voice) override { playing_.erase(voice); }
  bool IsPlaying(Voice voice) const override { return playing_.count(voice) > 0; }
  void SetVolume(Voice, float) override {}

 private:
  Voice last_ = 0;
  std::map<Voice, bool> playing_;
};

// What content does through registered methods: animator parameters,
// routines, background loads held back, delayed calls; each says so in the log.
class Probe : public engine::ComponentOf<Probe> {
 public:
  void OpenDoor() { Door()->SetBool("Open", true); }
  void Knocks(int count) { Door()->SetInteger("Knocks", count); }
  void Weigh(float weight) { Door()->SetFloat("Weight", weight); }
  void Say(const std::string& text) {
    Label()->text = text;
    Tree().GetLog().Info("PROBE: say " + text);
  }
  void Point(engine::SceneObject* object) {
    Tree().GetLog().Info("PROBE: point " + (object ? object->Name() : std::string("nothing")));
  }
  void Begin() { StartRoutine("count", Count(Tree())); }
  void LoadHeld(const std::string& scene) {
    load_ = Tree().LoadSceneAsync(scene);
    if (load_) load_->allowSceneActivation = false;
  }
  void Release() {
    if (load_) load_->allowSceneActivation = true;
  }
  void Break() { throw std::runtime_error("the probe broke"); }
  void Later(float seconds) {
    CallAfter(seconds, [this] { Tree().GetLog().Info("PROBE: later"); });
  }

 private:
  engine::Animator* Door() const { return Tree().Find("Canvas/Door")->GetComponent<engine::Animator>(); }
  engine::Text* Label() const { return LabelIn(Tree()); }
  static engine::Text* LabelIn(engine::SceneTree& tree) {
    return tree.Find("Canvas/Label")->GetComponent<engine::Text>();
  }
  // Looks the label up again after the wait, as work that runs later should.
  static engine::Routine Count(engine::SceneTree& tree) {
    LabelIn(tree)->text = "counting";
    co_await engine::WaitSeconds{0.5F};
    LabelIn(tree)->text = "counted";
  }
  std::shared_ptr<engine::AsyncLoad> load_;
};

struct Outcome {
  bool parsed = false;
  std::string output;  // parse errors, or what the run printed and a last line with the count
  int failures = 0;
};

class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture() {
    log_.AddSink(sink_);
    engine::RegisterEngineComponents(registry_);
    registry_.Register<Probe>("Probe")
        .Method("OpenDoor", &Probe::OpenDoor)
        .Method("Knocks", &Probe::Knocks)
        .Method("Weigh", &Probe::Weigh)
        .Method("Say", &Probe::Say)
        .Method("Point", &Probe::Point)
        .Method("Begin", &Probe::Begin)
        .Method("LoadHeld", &Probe::LoadHeld)
        .Method("Release", &Probe::Release)
        .Method("Later", &Probe::Later)
        .Method("Break", &Probe::Break);
  }

  // The fixture scene, loaded, with no frame run yet.
  engine::SceneTree& OpenScene() {
    tree_ = std::make_unique<engine::SceneTree>(engine::SceneTree::Services{log_, resources_, registry_, nullptr, &audio_});
    EXPECT_TRUE(tree_->LoadBuildList());
    EXPECT_TRUE(tree_->LoadSceneNow("Lines"));
    return *tree_;
  }

  Outcome Run(const std::string& script) {
    Outcome outcome;
    engine::script::ScriptDriver driver;
    std::ostringstream errors;
    auto lines = driver.Parse(script, errors);
    if (!lines) {
      outcome.output = errors.str();
      return outcome;
    }
    outcome.parsed = true;
    std::ostringstream out;
    engine::script::Context context{OpenScene(), nullptr, sink_.get(), out};
    context.step = 0.1F;
    context.RunFrames(1);  // as the runner does, so every component has started
    outcome.failures = driver.Run(*lines, context);
    out << "-- " << outcome.failures << " of " << lines->size() << " lines failed\n";
    outcome.output = out.str();
    return outcome;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry_;
  engine::ResourceLoader resources_{kFixture};
  RecordingAudio audio_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace scripttest

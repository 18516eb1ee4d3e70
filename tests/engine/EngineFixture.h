#pragma once
// A scene tree over a temporary content folder, with a recording component
// for lifecycle and call checks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "../common/TempFolder.h"

namespace enginetest {

// Writes "<label>:<event>" for every lifecycle step and registered call.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  std::string label = "?";

  void Note(const std::string& what) const {
    if (journal) journal->push_back(label + ":" + what);
  }
  void Configure(engine::Fields& fields) override { fields.Read("label", label); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (noteUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (noteUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Hit() { Note("Hit"); }
  void HitInt(int v) { Note("HitInt " + std::to_string(v)); }
  void HitFloat(float v) { Note("HitFloat " + std::to_string(static_cast<int>(v * 100))); }
  void HitText(const std::string& v) { Note("HitText " + v); }
  void HitObject(engine::SceneObject* o) { Note("HitObject " + (o ? o->Name() : std::string("none"))); }

  bool noteUpdates = false;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    root_ = testsupport::NewTempFolder("engine-test");
    std::filesystem::create_directories(root_);
    Recorder::journal = &journal;
    log.AddSink(sink);
    engine::RegisterEngineComponents(registry);
    registry.Register<Recorder>("Recorder")
        .Method("Hit", &Recorder::Hit)
        .Method("HitInt", &Recorder::HitInt)
        .Method("HitFloat", &Recorder::HitFloat)
        .Method("HitText", &Recorder::HitText)
        .Method("HitObject", &Recorder::HitObject);
  }
  ~EngineTest() override {
    tree_.reset();
    Recorder::journal = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // A build list of the given scenes, each written as Scenes/<name>.xml.
  void Scenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string list = "<BuildList>";
    for (const auto& [name, body] : scenes) {
      list += "<Scene name=\"" + name + "\"/>";
      Write("Scenes/" + name + ".xml", body);
    }
    Write("Scenes/BuildList.xml", list + "</BuildList>");
  }
  engine::SceneTree& Tree() {
    if (!tree_) {
      resources_ = std::make_unique<engine::ResourceLoader>(root_);
      tree_ = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *resources_, registry, nullptr, audio});
      tree_->LoadBuildList();
    }
    return *tree_;
  }
  // Loads the scene now and runs no frame.
  engine::SceneTree& Open(const std::string& scene) {
    EXPECT_TRUE(Tree().LoadSceneNow(scene)) << "scene " << scene;
    return *tree_;
  }
  void Frames(int n, float step = 0.1F) {
    for (int i = 0; i < n; ++i) Tree().Frame(step);
  }
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = Tree().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  std::string Errors() const {
    std::string all;
    for (const auto& line : sink->Lines())
      if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
  }

  std::vector<std::string> journal;
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ComponentRegistry registry;
  engine::AudioOutput* audio = nullptr;  // set before the first Tree() for sound that plays
  std::filesystem::path root_;

 private:
  std::unique_ptr<engine::ResourceLoader> resources_;
  std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace enginetest

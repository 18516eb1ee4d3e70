/*
 * Gives each test its own small engine: the constructor connects the global state and registers
 * the component types, Open loads a scene into a tree, Frames moves time forward, and the lookup
 * helpers read the result. Tests judge behaviour by that scene state and by two records, the
 * shared list of calls and the log lines kept in memory. Open has to come before any helper that
 * looks into the scene, because there is no tree until then. Global variables, the sound flag and
 * the call list outlive a test, so the constructor sets them and the destructor clears what could
 * leak into the next.
 */
#pragma once
// A story stage over tests/stage/fixtures: the book's actors installed in
// code, the preference store in memory, a recording audio output, and
// stand-ins for the playback components the stage works with (the text
// bubble, the story driver, the scene controller) through the interfaces they
// implement; the stand-ins note each call.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "chapters/SceneTransitions.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/StageCollaborators.h"
#include "playback/stage/ActorManager.h"
#include "playback/stage/StageRegistry.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "../common/TempFolder.h"

namespace game::stagetest {

// Notes every call made on the stand-ins, in order.
inline std::vector<std::string> calls;

// Being both an engine component and a Bubble, it can sit on a scene object and still be used
// through the interface by the stage code.
class FakeTextBox : public engine::ComponentOf<FakeTextBox>, public stage::Bubble {
 public:
  void AnimScaleFinish() override { calls.push_back("TextBox.AnimScaleFinish"); }
  void SetText(const std::string& text) override { calls.push_back("TextBox.SetText \"" + text + "\""); }
  void SetPosition(engine::SceneObject* actor) override {
    // A null actor is accepted and noted as "none", so a test can tell a detached bubble from a
    // missing call.
    calls.push_back("TextBox.SetPosition " + (actor ? actor->Name() : std::string("none")));
  }
  void Next() override { calls.push_back("TextBox.Next"); }
  void HoldNext() override { calls.push_back("TextBox.HoldNext"); }
};

class FakeStoryManager : public engine::ComponentOf<FakeStoryManager>, public stage::Driver {
 public:
  void AnswerAnimation(int i) override { calls.push_back("StoryManager.AnswerAnimation " + std::to_string(i)); }
};

class FakeScenaControler : public engine::ComponentOf<FakeScenaControler>, public SceneTransitions {
 public:
  void GoToEndMenuAfterAnim() override { calls.push_back("ScenaControler.GoToEndMenuAfterAnim"); }
  void GoToNextSceneAfterAnima() override { calls.push_back("ScenaControler.GoToNextSceneAfterAnima"); }
  void GoToHomeAfterAnim() override { calls.push_back("ScenaControler.GoToHomeAfterAnim"); }
};

// Voices keep playing until stopped.
class RecordingAudio final : public engine::AudioOutput {
 public:
  Voice Play(const std::filesystem::path& clip, bool, float) override {
    // The counter grows before use, so the first voice is 1 and 0 is never handed out. Numbers are
    // not reused after a stop, so an old voice cannot be mistaken for a newer one.
    playing_[++last_] = clip;
    return last_;
  }
  // Stopping a voice that is unknown or already stopped does nothing.
  void Stop(Voice voice) override { playing_.erase(voice); }
  bool IsPlaying(Voice voice) const override { return playing_.contains(voice); }
  void SetVolume(Voice, float) override {}

 private:
  Voice last_ = 0;
  std::map<Voice, std::filesystem::path> playing_;
};

class StageTest : public ::testing::Test {
 protected:
  // The store is built on the log, which works because log is declared before prefs and members
  // are initialised in declaration order.
  StageTest() : prefs(engine::PreferenceStore::InMemory(log)) {
    log.AddSink(sink);
    // The loader has to exist before Attach, which dereferences it.
    resources = std::make_unique<engine::ResourceLoader>(std::filesystem::path(SG_SOURCE_DIR) / "tests/stage/fixtures");
    GlobalVariables::Attach({log, *prefs, *resources});
    engine::RegisterEngineComponents(registry);
    RegisterStageComponents(registry);
    // HoldNext is not among the named methods, so the stage code reaches it through the Bubble
    // interface.
    registry.Register<FakeTextBox>("TextBox")
        .Method("AnimScaleFinish", &FakeTextBox::AnimScaleFinish)
        .Method("SetText", &FakeTextBox::SetText)
        .Method("SetPosition", &FakeTextBox::SetPosition)
        .Method("Next", &FakeTextBox::Next);
    registry.Register<FakeStoryManager>("StoryManager").Method("AnswerAnimation", &FakeStoryManager::AnswerAnimation);
    registry.Register<FakeScenaControler>("ScenaControler")
        .Method("GoToEndMenuAfterAnim", &FakeScenaControler::GoToEndMenuAfterAnim)
        .Method("GoToNextSceneAfterAnima", &FakeScenaControler::GoToNextSceneAfterAnima)
        .Method("GoToHomeAfterAnim", &FakeScenaControler::GoToHomeAfterAnim);
    calls.clear();
    // These are globals shared by the whole test program. A test that switches sound off, for
    // example, would otherwise leave it off for the next one.
    GlobalVariables::strMyChlothes = "Default";
    GlobalVariables::strMyHairstyle = "Straight";
    GlobalVariables::strAnimActor = "none";
    GlobalVariables::isNextScene = 0;
    SoundManager::soundOn = true;
    // Several actors share a texture, such as the two narrators, so a test cannot tell actors
    // apart by texture alone.
    InstallActors({{"Me", "actor_0"}, {"Ana", "actor_1"}, {"Mark_Phone", "actor_2"}, {"Narator", "actor_narator"},
                   {"Narator_Clock", "actor_narator"}, {"Odd", "actor_2"},
                   {"Still", "actor_2"}, {"Hand", "actor_2"}});
  }
  ~StageTest() override {
    // The tree goes first, while the book, the attached services and the audio its components may
    // still use are alive. Detach follows, before the members it was given are destroyed.
    tree.reset();
    GlobalVariables::storyBook.reset();
    GlobalVariables::Detach();
    RemoveContentCopy();
    calls.clear();
  }

  // Reads content from a fresh copy of the fixtures from now on, so a test may change files.
  std::filesystem::path UseContentCopy() {
    // A second call drops the earlier copy and starts from unchanged fixtures. Call this before
    // the first Open, since the tree is created once with the loader of that moment.
    RemoveContentCopy();
    copyRoot = testsupport::NewTempFolder("stage-test");
    std::filesystem::copy(std::filesystem::path(SG_SOURCE_DIR) / "tests/stage/fixtures", copyRoot,
                          std::filesystem::copy_options::recursive);
    resources = std::make_unique<engine::ResourceLoader>(copyRoot);
    // Attached again because the assignment above destroyed the loader that was attached before.
    GlobalVariables::Attach({log, *prefs, *resources});
    return copyRoot;
  }

  void InstallActors(const std::vector<std::pair<std::string, std::string>>& actors) {
    // Replaces the whole book, so the actors installed by the constructor are gone unless they are
    // listed again.
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    for (const auto& [name, texture] : actors) GlobalVariables::storyBook->dicActorsData[name] = ActorData(name, texture);
  }
  // Returns the stored record itself, so changes reach the book; an unknown name throws.
  ActorData& Record(const std::string& name) { return GlobalVariables::storyBook->dicActorsData.at(name); }

  // Opens the scene and runs its first frame, so that everything has started.
  engine::SceneTree& Open(const std::string& scene = "Stage") {
    // The tree is built only once. Later calls load into the same one, which is what lets an
    // object such as the sound keeper last from scene to scene.
    if (!tree) {
      tree = std::make_unique<engine::SceneTree>(
          engine::SceneTree::Services{log, *resources, registry, prefs.get(), &audio});
      tree->LoadBuildList();
    }
    // A failed load is recorded as a test failure but does not stop the helper, so further errors
    // may follow from it.
    EXPECT_TRUE(tree->LoadSceneNow(scene));
    Frames(1);
    return *tree;
  }
  // At the default step sixty frames are one second, so Frames(90) covers 1.5 s. A count of zero
  // does nothing.
  void Frames(int n, float step = 1.0F / 60) {
    for (int i = 0; i < n; ++i) tree->Frame(step);
  }
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* object = tree->Find(path);
    // Throwing names the wrong path in the test output, where a null pointer would only crash.
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
  }
  ActorManager& Actors() { return *At("Aplikacija").GetComponent<ActorManager>(); }
  engine::Animator& AnimatorAt(const std::string& path) { return *At(path).GetComponent<engine::Animator>(); }
  bool IsOpen(const std::string& path) { return AnimatorAt(path).GetBool("IsOpen"); }
  // The sprite an image shows, "" for none, "(off)" when the image is disabled.
  std::string Picture(const std::string& path) {
    auto* image = At(path).GetComponent<engine::Image>();
    // Checked before the sprite, so a disabled image reads "(off)" even if it still holds one.
    if (!image->Enabled()) return "(off)";
    return image->sprite ? image->sprite->name : std::string();
  }
  engine::AudioSource& Source(const std::string& path) { return *At(path).GetComponent<engine::AudioSource>(); }

  Line Speak(const std::string& actor, ActorEmotion emotion = ActorEmotion::Neutral) {
    Line line;
    line.actor = actor;
    line.emotion = emotion;
    line.textLine = "...";
    return line;
  }

  // Keeps the order of logging and reaches back to the last ClearLog, so tests can compare the
  // exact list.
  std::vector<std::string> Errors() const {
    std::vector<std::string> found;
    for (const auto& line : sink->Lines())
      if (line.level == engine::LogLevel::Error) found.push_back(line.text);
    return found;
  }
  bool Logged(const std::string& text) const {
    // The whole text has to match, and the level is ignored, so errors are found as well as plain
    // messages.
    return std::any_of(sink->Lines().begin(), sink->Lines().end(),
                       [&](const engine::LogLine& line) { return line.text == text; });
  }
  void ClearLog() { sink->Clear(); }

  // Order matters: members are destroyed from the bottom up, so the log outlives the store, loader
  // and tree that were built on it.
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::ResourceLoader> resources;
  engine::ComponentRegistry registry;
  RecordingAudio audio;
  std::unique_ptr<engine::SceneTree> tree;
  std::filesystem::path copyRoot;

 private:
  void RemoveContentCopy() {
    // An empty path means no copy was made; the shared fixtures themselves are never removed.
    if (copyRoot.empty()) return;
    std::error_code ignored;
    // The error code form keeps a failed cleanup from throwing, which matters because the
    // destructor calls this.
    std::filesystem::remove_all(copyRoot, ignored);
  }
};

}  // namespace game::stagetest

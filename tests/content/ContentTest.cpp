// The bundled content as the engine and the story readers see it: every
// engine scene of the build list builds without a logged error, every
// animation event reaches a method on its own object, and every line of the
// book, in every language, reads cleanly, has an actor with a face to show
// and calls only actions, sounds and props the stage has.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTree.h"
#include "chapters/ChapterRegistry.h"
#include "playback/PlaybackRegistry.h"
#include "shell/ShellRegistry.h"
#include "playback/actions/ActionVocabulary.h"
#include "playback/driver/StorySceneFiles.h"
#include "playback/sound/SoundEffects.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalEnum;

const std::vector<std::string> kLanguages = {"_usa", "_ar"};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : prefs_(engine::PreferenceStore::InMemory(log_)), resources_(fs::path(SG_SOURCE_DIR) / "content") {
    log_.AddSink(sink_);
    engine::RegisterEngineComponents(registry_);
    game::RegisterShellComponents(registry_);
    game::RegisterChapterComponents(registry_);
    game::RegisterPlaybackComponents(registry_);
    game::GlobalVariables::Attach({log_, *prefs_, resources_});
    game::GlobalVariables::strMyLanguage = "_usa";
    game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
    game::Parser::ReadXMLBook();
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "reading the book";
    sink_->Clear();
  }
  ~ContentTest() override {
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
  }

  game::StoryBook& Book() { return *game::GlobalVariables::storyBook; }
  std::vector<std::string> BookScenes() {
    std::vector<std::string> names;
    for (const auto& chapter : Book().listChapter)
      for (const auto& scene : chapter.listStoryScene) names.push_back(scene.nameScene);
    return names;
  }
  std::vector<std::string> BuildListNames() {
    engine::BuildList list;
    auto text = resources_.LoadText("Scenes/BuildList");
    EXPECT_TRUE(text.ok());
    EXPECT_TRUE(text.ok() && list.Parse(text.value(), "Scenes/BuildList", log_));
    return list.Names();
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : sink_->Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }

  // Builds the engine scene from the file the game would build it from (its
  // own, or the shared layout for a book scene without one) and hands its
  // objects to inspect; nothing of it wakes or runs.
  void WithBuiltScene(const std::string& name, const std::function<void(const engine::BuiltScene&)>& inspect) {
    engine::SceneTree tree(engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
    ASSERT_TRUE(tree.LoadBuildList());
    game::InstallStorySceneFiles(tree);
    const std::optional<std::string> file = tree.SceneFile(name);
    ASSERT_TRUE(file) << name << " has no file to be built from";
    std::optional<engine::BuiltScene> built = engine::SceneBuilder(tree).Build(name, *file);
    ASSERT_TRUE(built) << name;
    inspect(*built);
  }

  static engine::SceneObject* Find(const engine::BuiltScene& scene, const std::string& path) {
    const auto slash = path.find('/');
    for (const auto& root : scene.roots)
      if (root->Name() == path.substr(0, slash))
        return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
  }
  static void Walk(const engine::SceneObject& object, const std::function<void(const engine::SceneObject&)>& visit) {
    visit(object);
    for (const engine::SceneObject* child : object.Children()) Walk(*child, visit);
  }

  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>();
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  engine::ComponentRegistry registry_;
};

TEST_F(ContentTest, EverySceneOfTheBuildListBuildsWithoutAnError) {
  const std::vector<std::string> names = BuildListNames();
  for (const std::string& scene : BookScenes())
    EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene << " is not in the build list";
  ASSERT_NE(std::find(names.begin(), names.end(), "EndMenu"), names.end());

  for (const std::string& name : names) {
    sink_->Clear();
    WithBuiltScene(name, [](const engine::BuiltScene&) {});
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "building " << name;
  }
}

TEST_F(ContentTest, AnimationEventsReachAMethodOnTheirOwnObject) {
  for (const std::string& name : BuildListNames()) {
    WithBuiltScene(name, [&](const engine::BuiltScene& scene) {
      for (const auto& root : scene.roots) {
        Walk(*root, [&](const engine::SceneObject& object) {
          const auto* animator = object.GetComponent<engine::Animator>();
          if (!animator || !animator->controller) return;
          for (const engine::Clip& clip : animator->controller->clips) {
            for (const engine::ClipEvent& event : clip.events) {
              bool received = false;
              for (const auto& component : object.Components())
                received = received || registry_.FindMethod(*component, event.method) != nullptr;
              EXPECT_TRUE(received) << name << ": " << object.Path() << " clip " << clip.name << " raises "
                                    << event.method << ", which nothing on the object takes";
            }
          }
        });
      }
    });
  }
  // Controllers no scene uses yet raise only methods the game has.
  for (const auto& entry : fs::directory_iterator(fs::path(SG_SOURCE_DIR) / "content" / "Animators")) {
    const std::string resource = "Animators/" + entry.path().stem().string();
    auto text = resources_.LoadText(resource);
    ASSERT_TRUE(text.ok()) << resource;
    auto controller = engine::ParseAnimatorController(text.value(), resource, log_);
    ASSERT_TRUE(controller) << resource;
    for (const auto& clip : controller->clips)
      for (const auto& event : clip.events)
        EXPECT_TRUE(registry_.AnyTypeHasMethod(event.method))
            << resource << " clip " << clip.name << " raises unknown " << event.method;
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentTest, EveryLineReadsAndUsesWhatTheStageHas) {
  // The effects the shared stage's sound object has, by child name.
  std::set<std::string, std::less<>> children;
  WithBuiltScene(BookScenes().front(), [&](const engine::BuiltScene& scene) {
    ASSERT_NE(Find(scene, "Canvas/Panel/Talk/ActorTemplate"), nullptr) << "actors are copied from it";
    const engine::SceneObject* sound = Find(scene, "SoundManager");
    ASSERT_NE(sound, nullptr);
    for (const engine::SceneObject* child : sound->Children()) children.insert(child->Name());
  });
  engine::Assets assets(resources_, log_);
  // A sound name an action may play (stop) that the stage can play.
  auto playable = [&](const std::string& name, bool stop) {
    for (const auto& effect : game::sound::kEffects)
      if (effect.child == name)
        return children.contains(name) && effect.use != game::sound::ActionUse::None &&
               (!stop || effect.use == game::sound::ActionUse::PlayAndStop);
    for (const auto& track : game::sound::kMusic)
      if (track.name == name) return !stop && assets.Clip(track.clip).has_value();
    return false;
  };
  // The call names an action and gives it the parameters its handler reads.
  auto known = [](const game::ActionStory& call) {
    for (const auto& row : game::actions::kActions)
      if (call.function == row.name) return call.listParameter.size() >= row.parameters;
    return false;
  };

  for (const std::string& language : kLanguages) {
    game::GlobalVariables::strMyLanguage = language;
    for (auto& chapter : Book().listChapter) {
      for (auto& scene : chapter.listStoryScene) {
        const std::string where = language + "/" + scene.nameScene;
        sink_->Clear();
        scene.listStoryItems.clear();
        game::Parser::ReadXMLScene(scene);
        EXPECT_EQ(Errors(), std::vector<std::string>{}) << "reading " << where;
        EXPECT_FALSE(scene.listStoryItems.empty()) << where;

        std::set<std::string> propsNeeded;
        auto checkLine = [&](const game::Line& line) {
          const game::ActorData* actor = Book().GetActorData(line.actor);
          ASSERT_NE(actor, nullptr) << where << ": no actor " << line.actor;
          if (line.actor.find("Narator") == std::string::npos) {
            std::string owner = line.actor;
            if (auto at = owner.find("_Phone"); at != std::string::npos) owner.erase(at, 6);
            const engine::SpriteSheet* faces = assets.Sheet("Texture/" + actor->texture);
            const std::string face = owner + "_" + std::string(GlobalEnum::NameOf(line.emotion));
            EXPECT_TRUE(faces && faces->Find(face)) << where << ": no face " << face << " for \"" << line.textLine << "\"";
          }
          for (const auto& call : line.actions) {
            ASSERT_TRUE(call.function) << where;
            const std::string& f = *call.function;
            EXPECT_TRUE(known(call)) << where << ": unknown action or too few parameters: " << f;
            const std::string p = call.listParameter.empty() ? "" : call.listParameter.front();
            if (f == "SoundOn" || f == "SoundOff") {
              EXPECT_TRUE(playable(p, f == "SoundOff")) << where << ": " << f << " of " << p;
            }
            for (const char* partner : {"Steven", "Michael", "Andrew"})
              if (f.starts_with(partner) && f.find("Kiss") != std::string::npos)
                propsNeeded.insert(std::string("Canvas/Panel/Talk/Me_") + partner);
          }
        };
        for (const auto& item : scene.listStoryItems) {
          if (const auto* lines = item->As<game::StoryLine>())
            for (const auto& line : lines->listLines) checkLine(line);
          if (const auto* choice = item->As<game::Choices>()) {
            ASSERT_TRUE(choice->question) << where;
            checkLine(*choice->question);
            for (const auto& reply : choice->listResponses)
              for (const auto& line : reply.listLines) checkLine(line);
            EXPECT_LE(choice->listAnswers.size(), 4U) << where;
            for (const auto& answer : choice->listAnswers) {
              EXPECT_FALSE(answer.textAnswer.empty()) << where;
              for (const auto& call : answer.actions)
                EXPECT_TRUE(known(call)) << where << ": answer calls " << call.function.value_or("nothing");
            }
          }
        }
        if (!propsNeeded.empty())
          WithBuiltScene(scene.nameScene, [&](const engine::BuiltScene& built) {
            for (const std::string& path : propsNeeded)
              EXPECT_NE(Find(built, path), nullptr) << where << " needs " << path;
          });
      }
    }
  }
}

}  // namespace

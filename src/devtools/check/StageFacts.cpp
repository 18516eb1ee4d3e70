/*
 * Builds the engine scenes with the game's own component types and reads from them what the
 * content checks need. ForStoryScene describes one scene as a Stage and caches it by file;
 * CheckScenes goes through the build list, each listed scene and the animator controllers, adding
 * findings as it goes. Both build through Impl::Build, which turns the errors logged meanwhile
 * into findings. They share one collector that listens to the log as long as the StageFacts lives,
 * so it has to be cleared around each build.
 */
#include "devtools/check/StageFacts.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "chapters/ChapterRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "devtools/StorySession.h"
#include "devtools/check/LoggedError.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"
#include "playback/PlaybackRegistry.h"
#include "playback/driver/StoryManager.h"
#include "playback/driver/StorySceneFiles.h"
#include "shell/ShellRegistry.h"

namespace devtools {

namespace fs = std::filesystem;

namespace {

// Visits the object itself before its children, depth first.
void Walk(const engine::SceneObject& object, const std::function<void(const engine::SceneObject&)>& visit) {
  visit(object);
  for (const engine::SceneObject* child : object.Children()) Walk(*child, visit);
}

// "Canvas/Panel/Talk/TextBox" picks the root "Canvas" and asks it for "Panel/Talk/TextBox"; a path
// without a slash names a root itself. The first root of that name decides, even when the rest of
// the path is not found under it.
engine::SceneObject* FindIn(const engine::BuiltScene& scene, std::string_view path) {
  const std::size_t slash = path.find('/');
  for (const auto& root : scene.roots)
    if (root->Name() == path.substr(0, slash))
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

// The size of a rectangle whose anchors meet (it does not stretch); for a
// stretching one, its size inside a parent of parentSize.
engine::Vec2 SizeOf(const engine::SceneObject& object, engine::Vec2 parentSize) {
  return object.Rect().Size(parentSize);
}

}  // namespace

// Keeps references to the resources, log, assets and findings it is given, so these must outlive
// it. The registry is filled once here and serves both to build scenes and to look up the methods
// that animation events call.
struct StageFacts::Impl {
  Impl(const engine::ResourceLoader& resources, engine::Log& log, engine::Assets& assets,
       std::vector<Finding>& findings)
      : resources(resources), log(log), assets(assets), findings(findings) {
    engine::RegisterEngineComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterChapterComponents(registry);
    game::RegisterPlaybackComponents(registry);
    game::RegisterDevtoolsComponents(registry);
  }

  // Builds the scene named name from file and hands it to inspect while the
  // tree it was built in (which owns what its objects share) lives; errors
  // are findings on the files they name.
  void Build(const std::string& name, const std::string& file,
             const std::function<void(const engine::BuiltScene&)>& inspect) {
    ErrorCollector& errors = *collector;
    // Drops lines logged since the last build, which would otherwise be reported against this
    // scene.
    errors.Clear();
    // Declared before built, so it is destroyed after it; the objects must not outlive the tree
    // that owns what they share.
    engine::SceneTree tree(engine::SceneTree::Services{log, resources, registry, nullptr, nullptr});
    std::optional<engine::BuiltScene> built;
    // Without a readable build list nothing is built and inspect is not called; what was logged
    // still becomes findings below.
    if (tree.LoadBuildList()) built = engine::SceneBuilder(tree).Build(name, file);
    if (built) inspect(*built);
    // Read after inspect, so errors logged during the inspection count too. An error naming
    // another resource is reported on that file and not on the scene's.
    for (const std::string& text : errors.Errors()) {
      const LoggedError error = ParseLoggedError(text);
      findings.push_back({ContentFile(resources, error.resource.empty() ? file : error.resource), error.line,
                          kinds::kLayout, "building " + name + ": " + text});
    }
    errors.Clear();
  }

  // Copies what it needs into the Stage, since the built scene is gone once Build returns. Parts
  // the scene lacks leave their fields at the defaults.
  Stage Describe(const std::string& file, const engine::BuiltScene& scene) {
    Stage stage;
    stage.file = ContentFile(resources, file);
    stage.built = true;
    for (const auto& root : scene.roots) Walk(*root, [&](const engine::SceneObject& o) { stage.objects.insert(o.Path()); });
    if (const engine::SceneObject* sound = FindIn(scene, "SoundManager"))
      for (const engine::SceneObject* child : sound->Children()) stage.soundEffects.insert(child->Name());
    if (const engine::SceneObject* driver = FindIn(scene, "Aplikacija"))
      if (const auto* story = driver->GetComponent<game::StoryManager>())
        for (const engine::Sprite& sprite : story->listAnswerThumbs) stage.answerPictures.insert(sprite.name);
    if (const engine::SceneObject* box = FindIn(scene, "Canvas/Panel/Talk/TextBox"))
      if (const engine::SceneObject* text = box->Find("Text"))
        if (const auto* label = text->GetComponent<engine::Text>()) {
          // A parent size of zero gives the true size only while the box's anchors meet; a
          // stretching box would need its real parent's size. The text area is then worked out
          // inside this bubble.
          const engine::Vec2 bubble = SizeOf(*box, {0, 0});
          const engine::Vec2 area = SizeOf(*text, bubble);
          stage.bubble = BubbleText{area.x, area.y, label->font, label->fontSize, label->minSize};
        }
    return stage;
  }

  const engine::ResourceLoader& resources;
  engine::Log& log;
  engine::Assets& assets;
  std::vector<Finding>& findings;
  engine::ComponentRegistry registry;
  std::shared_ptr<ErrorCollector> collector = std::make_shared<ErrorCollector>();
  // An entry without a value marks a file whose build was tried and gave no scene.
  std::map<std::string, std::optional<Stage>> byFile;
};

StageFacts::StageFacts(const engine::ResourceLoader& resources, engine::Log& log, engine::Assets& assets,
                       std::vector<Finding>& findings)
    : impl_(std::make_unique<Impl>(resources, log, assets, findings)) {
  log.AddSink(impl_->collector);
}

// The log is told to drop the collector before impl_ is destroyed, so the log must still be alive
// here.
StageFacts::~StageFacts() { impl_->log.RemoveSink(impl_->collector.get()); }

// Returns null both when the name has no story scene file and when its scene did not build. The
// pointer stays valid as long as this StageFacts, because map entries do not move when others are
// added.
const Stage* StageFacts::ForStoryScene(const std::string& sceneName) {
  const std::optional<std::string> file = game::StorySceneFile(sceneName, impl_->resources);
  if (!file) return nullptr;
  // The empty entry goes in before the build, so a failing scene is built and reported once here,
  // however often it is asked for.
  auto [found, inserted] = impl_->byFile.try_emplace(*file);
  if (inserted)
    impl_->Build(sceneName, *file, [&](const engine::BuiltScene& built) { found->second = impl_->Describe(*file, built); });
  return found->second ? &*found->second : nullptr;
}

void StageFacts::CheckScenes(const std::vector<std::string>& bookScenes) {
  const engine::ResourceLoader& resources = impl_->resources;
  auto listText = resources.LoadText("Scenes/BuildList");
  engine::BuildList list;
  // The checks below all start from the listed names, so an unreadable list ends the run with this
  // one finding.
  if (!listText || !list.Parse(listText.value(), "Scenes/BuildList", impl_->log)) {
    impl_->findings.push_back({ContentFile(resources, "Scenes/BuildList"), 0, kinds::kLayout,
                               "the build list Scenes/BuildList is missing or does not read"});
    return;
  }
  const std::string listFile = ContentFile(resources, "Scenes/BuildList");
  const std::vector<std::string> names = list.Names();
  for (const std::string& scene : bookScenes)
    if (std::find(names.begin(), names.end(), scene) == names.end())
      impl_->findings.push_back({listFile, 0, kinds::kLayout, scene + " is not in the build list"});
  // Required whatever scenes the book names.
  for (const char* menu : {"EndMenu"})
    if (std::find(names.begin(), names.end(), menu) == names.end())
      impl_->findings.push_back({listFile, 0, kinds::kLayout, std::string(menu) + " is not in the build list"});

  for (const std::string& name : names) {
    std::optional<std::string> file = game::StorySceneFile(name, resources);
    // A listed name that is no story scene is looked for under its own name in Scenes.
    if (!file) file = "Scenes/" + name;
    impl_->Build(name, *file, [&](const engine::BuiltScene& built) {
    for (const auto& root : built.roots) {
      Walk(*root, [&](const engine::SceneObject& object) {
        const auto* animator = object.GetComponent<engine::Animator>();
        if (!animator || !animator->controller) return;
        for (const engine::Clip& clip : animator->controller->clips)
          for (const engine::ClipEvent& event : clip.events) {
            bool received = false;
            // Only components on the animator's own object count; a method on its parent or child
            // does not take the event. A clip played by two objects is checked for each of them.
            for (const auto& component : object.Components())
              received = received || impl_->registry.FindMethod(*component, event.method) != nullptr;
            if (!received)
              impl_->findings.push_back({ContentFile(resources, *file), 0, kinds::kAnimationEvent,
                                         name + ": " + object.Path() + " clip " + clip.name + " raises " +
                                             event.method + ", which nothing on the object takes"});
          }
      });
    }
    });
  }
  // Controllers no scene uses yet may raise only methods the game has.
  std::error_code error;
  // With the error code given, a missing Animators folder yields an empty range instead of
  // throwing, and the loop is skipped.
  for (const auto& entry : fs::directory_iterator(resources.Root() / "Animators", error)) {
    const std::string resource = "Animators/" + entry.path().stem().string();
    auto text = resources.LoadText(resource);
    if (!text) continue;
    auto controller = engine::ParseAnimatorController(text.value(), resource, impl_->log);
    if (!controller) {
      impl_->findings.push_back({ContentFile(resources, resource), 0, kinds::kAnimationEvent,
                                 resource + " does not read as an animator controller"});
      continue;
    }
    // There is no object to ask here, so the test is looser than the one above: it is enough that
    // some registered component type has the method.
    for (const auto& clip : controller->clips)
      for (const auto& event : clip.events)
        if (!impl_->registry.AnyTypeHasMethod(event.method))
          impl_->findings.push_back({ContentFile(resources, resource), 0, kinds::kAnimationEvent,
                                     resource + " clip " + clip.name + " raises " + event.method +
                                         ", which no component has"});
  }
  // A controller that failed to parse already has its finding, so the lines logged on the way are
  // dropped.
  impl_->collector->Clear();
}

}  // namespace devtools

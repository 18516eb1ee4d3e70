#pragma once
// The scene tree: the loaded engine scene, the objects kept across loads,
// and the one function that owns the frame. Routines and delayed calls live
// in its Scheduler, layout, drawing and hits in the CanvasWalker, built scene
// files in SceneTemplates.
//
// Sections: construction and services · the frame · skipping idle frames ·
// scenes and loading · objects · notifications · drawing and input.
//
// Frame order (Frame()):
//   1. input of this frame
//   2. UI pointer events (taps reach buttons)
//   3. Start for components that have not started
//   4. Update
//   5. routines whose wait is over, then delayed calls that are due
//   6. LateUpdate, then routines waiting for the end of the frame
//   7. layout
//   8. a pending scene change or a background load's next step
//   9. destruction of everything destroyed during the frame
// Work that runs later (routines, calls, notifications, the delete queue)
// holds identities and is skipped quietly when its owner has gone.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/AudioOutput.h"
#include "engine/render/DrawList.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Application.h"
#include "engine/scene/CanvasWalker.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/GameTime.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Log;
class ResourceLoader;
class PreferenceStore;
class Assets;
class Input;
class SceneBuilder;
class SceneTemplates;
struct BuiltScene;
class BuildList;

// Progress of a background scene load. Progress runs to 0.9 while the scene
// is read and built, waits there while allowSceneActivation is false, and
// reaches 1 (isDone) when the scene has replaced the current one.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
};

class SceneTree {
 public:
  struct Services {
    Log& log;
    const ResourceLoader& resources;
    const ComponentRegistry& registry;
    PreferenceStore* prefs = nullptr;   // may be absent in tests
    AudioOutput* audio = nullptr;       // silence when absent
  };

  explicit SceneTree(Services services);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // --- services ---
  Log& GetLog() const { return log_; }
  const ResourceLoader& Resources() const { return resources_; }
  const ComponentRegistry& Registry() const { return registry_; }
  PreferenceStore* Prefs() const { return prefs_; }
  AudioOutput& Audio() const { return *audio_; }
  Assets& GetAssets() const { return *assets_; }
  Input& GetInput() const { return *input_; }
  Application& App() { return app_; }
  const GameTime& Time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // --- the frame ---
  // Queues input for the next frame.
  void PushInput(const InputEvent& event) { pendingInput_.push_back(event); }
  // Runs one frame of deltaSeconds (unscaled).
  void Frame(float deltaSeconds);
  // Tells every component the application paused or resumed.
  void SetPaused(bool paused);

  // --- skipping idle frames (headless runs; the rule is in docs/engine.md) ---
  // How many of the next frames of deltaSeconds would be idle, at most limit:
  // nothing pending (input, starts, a scene change, destruction, a capture),
  // no routine, delayed call, animator transition, animation event or
  // `active` key due, and every component's per-frame work time-driven and
  // replayable (Component::IdleFrames).
  int IdleFrames(float deltaSeconds, int limit) const;
  // Runs that many idle frames in one step: the clock, animator clocks and
  // particles advance as the frames would have advanced them, and the tree is
  // left as the last of them would have left it. Only for frames IdleFrames
  // said were idle.
  void SkipIdleFrames(float deltaSeconds, int frames);

  // --- scenes ---
  // Reads the build list ("Scenes/BuildList"); false (logged) when it is missing or broken.
  bool LoadBuildList();
  const BuildList& Builds() const { return *buildList_; }
  // Replaces the current scene at the end of this frame; a later request in
  // the same frame wins. False (logged) when the scene is not in the build list.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Loads in the background, one step per frame; the result replaces the
  // current scene once allowSceneActivation is true. nullptr (logged) when unknown.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // Replaces the current scene now; for runners and tests between frames.
  bool LoadSceneNow(std::string_view name);
  // The resolver names the file that builds a scene it knows ("Layouts/Shared"
  // for many scenes of one look), or nothing for the others, which are built
  // from "Scenes/<name>" when they are in the build list. A scene keeps its
  // own name; one outside the build list has build index -1.
  using SceneFileResolver = std::function<std::optional<std::string>(std::string_view sceneName)>;
  void SetSceneFileResolver(SceneFileResolver resolver) { sceneFileResolver_ = std::move(resolver); }
  // The file that builds the scene: the resolver's answer, else "Scenes/<name>"
  // for build-list scenes; nothing when the scene is unknown.
  std::optional<std::string> SceneFile(std::string_view name) const;
  const SceneInfo& ActiveScene() const { return activeScene_.info; }
  // Keeps a root object (and its subtree) across scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  // --- objects ---
  // A new, empty object: a root of the current scene, or a child of parent.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of original (named "<name>(Clone)") under parent; its components
  // wake and enable at once when the copy is active.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           bool keepWorldPlacement = false);
  // The objects of a layout file ("Layouts/..."), built and placed under
  // parent (roots of the current scene when nullptr) with their own names;
  // they wake at once when active. The first of them, or nullptr (logged)
  // when the file cannot be built. Defined in LayoutInstance.cpp.
  SceneObject* InstantiateLayout(const std::string& resourcePath, SceneObject* parent = nullptr);
  // Takes effect at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // Roots of the current scene, then the kept objects, in order.
  std::vector<SceneObject*> Roots() const;
  // Quiet lookup by path from the roots; finds inactive objects too.
  SceneObject* Find(std::string_view path) const;
  // Loud lookup: logs "SCENE: object not found: "path"" when absent.
  SceneObject* Get(std::string_view path) const;
  SceneObject* FindById(ObjectId id) const;
  Component* FindComponentById(ComponentId id) const;
  template <typename T>
  T* FindComponent(ComponentId id) const {
    return dynamic_cast<T*>(FindComponentById(id));
  }
  // Every live component of type T in loaded objects (also inactive ones), in tree order.
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    for (SceneObject* root : Roots()) CollectAll(*root, found);
    return found;
  }
  template <typename T>
  T* FindFirst() const {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  // Calls a registered method on every component of the object that has it
  // (animation events, host messages). Returns how many components took it.
  int SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg = {});

  // --- notifications ---
  // Called after a scene has replaced the previous one, until unsubscribed
  // or until the owner is destroyed.
  SubscriptionId OnSceneLoaded(ComponentId owner, std::function<void(const SceneInfo&)> handler);
  void Unsubscribe(SubscriptionId id);

  // --- drawing ---
  void BuildDrawList(render::DrawList& list) const;
  // The topmost raycast target under a screen point, with the group state
  // that applies to it; nullptr when nothing takes pointers there.
  using Hit = CanvasHit;
  Hit HitTest(Vec2 point) const;

  // The UI event dispatcher that receives pointers (see ui/UiEventDispatcher.h).
  ComponentId CurrentDispatcher() const { return currentDispatcher_; }
  void SetCurrentDispatcher(ComponentId id) { currentDispatcher_ = id; }
  void DispatcherEnabled(ComponentId id);
  void DispatcherDisabled(ComponentId id);

  // Live objects, including a background load's objects not yet shown.
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class Component;
  friend class SceneObject;
  friend class SceneBuilder;
  friend class SceneTemplates;

  struct LoadedScene {
    SceneInfo info;
    std::vector<std::unique_ptr<SceneObject>> roots;
  };
  struct Subscription {
    ComponentId owner = 0;
    std::function<void(const SceneInfo&)> handler;
  };
  struct PendingAsync;

  // identities
  ObjectId NextId() { return ids_.Next(); }
  std::unique_ptr<SceneObject> NewObject(std::string name);  // registered, owned by the caller
  void Register(SceneObject& object);
  void Register(Component& component, SceneObject& owner);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);
  std::vector<std::unique_ptr<SceneObject>>& RootsOf(int sceneHandle);

  // lifecycle
  void ActivateSubtree(SceneObject& top);   // after activation changes
  void WakeAndEnable(Component& component);
  void Disable(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void ForgetSubtree(SceneObject& object);
  void Forget(const Component& component);
  void MoveToScene(SceneObject& top, int sceneHandle);
  // Copies of the originals' subtrees, detached and registered, with references
  // among them moved to the copies. Components register in tree order, or in
  // the order the originals were made (so a copied scene updates as built).
  enum class CopyOrder { TreeOrder, AsOriginals };
  std::vector<std::unique_ptr<SceneObject>> CopyObjects(const std::vector<const SceneObject*>& originals,
                                                        CopyOrder order);
  void RunStarts();
  void FlushDestroyQueue();
  // The components whose Update and LateUpdate run this frame, in creation order.
  std::vector<Component*> Updating() const;

  // scenes
  void InstallScene(BuiltScene built, int buildIndex);
  void StepAsyncLoad();
  std::optional<BuiltScene> BuildScene(std::string_view name, const std::string& file);

  // routines and calls, kept by the scheduler once the owner is checked
  RoutineId StartRoutine(Component& owner, std::string name, Routine routine);
  bool OwnerLives(ComponentId id) const;

  template <typename T>
  static void CollectAll(const SceneObject& object, std::vector<T*>& found) {
    if (object.IsDestroying()) return;
    for (T* c : object.GetComponents<T>()) found.push_back(c);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectAll(*object.Child(i), found);
  }

  Log& log_;
  const ResourceLoader& resources_;
  const ComponentRegistry& registry_;
  PreferenceStore* prefs_;
  std::unique_ptr<AudioOutput> silence_;
  AudioOutput* audio_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<BuildList> buildList_;
  Application app_;
  GameTime time_;
  Vec2 screenSize_{540, 960};

  IdSource ids_;
  std::unordered_map<ObjectId, SceneObject*> objects_;
  std::unordered_map<ComponentId, Component*> components_;
  // Creation order, of all components and of those with frame work; stale ids
  // are skipped and swept.
  std::vector<ComponentId> creationOrder_;
  std::vector<ComponentId> frameWorkers_;
  bool ordersDirty_ = false;
  int layoutWorkers_ = 0;  // components with a Layout of their own; none: no layout walk
  std::vector<ComponentId> pendingStarts_;

  LoadedScene activeScene_;
  LoadedScene kept_;  // objects kept across loads
  int lastSceneHandle_ = 1;

  std::vector<InputEvent> pendingInput_;
  std::vector<ObjectId> destroyObjects_;
  std::vector<ComponentId> destroyComponents_;
  std::optional<std::string> pendingLoad_;
  SceneFileResolver sceneFileResolver_;
  std::unique_ptr<PendingAsync> async_;

  Scheduler scheduler_;
  std::unique_ptr<SceneTemplates> templates_;  // scene files built once, copied at each load
  std::map<SubscriptionId, Subscription> sceneLoaded_;

  std::vector<ComponentId> dispatchers_;
  ComponentId currentDispatcher_ = 0;
};

}  // namespace engine

// Sections: construction · the frame · idle frames · lifecycle · scenes ·
// objects · routines and delayed calls · notifications · drawing and hits.

#include "engine/scene/SceneTree.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/scene/SubtreeWalk.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
// Starts made by Starts, and destructions made by OnDestroy, are handled in
// the same frame, round after round. A chain longer than this is a loop (a
// component that makes another of its kind in Start, say); the rest waits
// for the next frame instead of hanging this one.
constexpr int kMaxRoundsPerFrame = 8;
}  // namespace

// A background load between its request and its installation. step is 0 when requested, 1 when due
// to be built and 2 when built and waiting for permission to activate. Until then built owns the
// new objects, while load is shared with the caller.
struct SceneTree::PendingAsync {
  std::shared_ptr<AsyncLoad> load;
  int buildIndex = -1;
  int step = 0;
  std::optional<BuiltScene> built;
};

// ---------------------------------------------------------------- construction

SceneTree::SceneTree(Services services)
    : log_(services.log),
      resources_(services.resources),
      registry_(services.registry),
      prefs_(services.prefs),
      silence_(std::make_unique<SilentAudioOutput>()),
      audio_(services.audio ? services.audio : silence_.get()),
      assets_(std::make_unique<Assets>(services.resources, services.log)),
      input_(std::make_unique<Input>()),
      buildList_(std::make_unique<BuildList>()),
      scheduler_(services.log, time_, ids_, [this](ComponentId id) { return OwnerLives(id); }),
      templates_(std::make_unique<SceneTemplates>(*this)) {
  // The unnamed scene that exists before the first load needs a handle of its own, because
  // ActivateSubtree wakes nothing outside the active or the kept scene.
  activeScene_.info.handle = lastSceneHandle_++;
  kept_.info = {"DontDestroyOnLoad", -1, -1};
}

SceneTree::~SceneTree() {
  // Components may look at each other while going; tell them nothing and free all.
  scheduler_.Clear();
  sceneLoaded_.clear();
  activeScene_.roots.clear();
  kept_.roots.clear();
  // Objects of an unfinished background load and the template prototypes sit in neither root list,
  // so they are freed separately here.
  async_.reset();
  templates_.reset();
}

// ---------------------------------------------------------------- the frame

void SceneTree::Frame(float deltaSeconds) {
  StepClock(time_, deltaSeconds);

  // 1. input
  input_->BeginFrame();
  // Taken out of the queue first: input queued while these events are handled waits for the next
  // frame.
  const auto events = std::move(pendingInput_);
  pendingInput_.clear();
  for (const InputEvent& event : events) {
    if (std::holds_alternative<QuitEvent>(event)) app_.Quit();
    if (const auto* pause = std::get_if<AppPauseEvent>(&event)) SetPaused(pause->paused);
    input_->Apply(event);
  }

  // 2. UI pointer events
  DispatchPointerEvents(*this, input_->PointerEvents());

  // 3. Start
  RunStarts();

  // 4. Update (walk a snapshot: updates may add or destroy components)
  if (ordersDirty_) {
    // Forget only drops a component from the map and sets the flag; the two order lists are pruned
    // here, once per frame. Until then they may hold ids of dead components, so every walk over
    // them looks each id up again.
    std::erase_if(creationOrder_, [&](ComponentId id) { return !components_.count(id); });
    std::erase_if(frameWorkers_, [&](ComponentId id) { return !components_.count(id); });
    ordersDirty_ = false;
  }
  // The same snapshot serves Update and LateUpdate. A component made during Update is not in it
  // and gets neither in this frame; one made by a Start above is in it and can get both.
  const std::vector<ComponentId> order = frameWorkers_;
  for (ComponentId id : order) {
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    Component& c = *it->second;
    // A component enabled after RunStarts has not had its Start, so it is passed over until the
    // next frame has started it.
    if (c.enabledDelivered_ && c.started_ && !c.destroying_) c.Update();
  }

  // 5. routines, then delayed calls
  scheduler_.ResumeRoutines(false);
  scheduler_.RunDueCalls();

  // 6. end of frame
  for (ComponentId id : order) {
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    Component& c = *it->second;
    if (c.enabledDelivered_ && c.started_ && !c.destroying_) c.LateUpdate();
  }
  scheduler_.ResumeRoutines(true);

  // 7. layout
  if (layoutWorkers_ > 0) CanvasWalker::Layout(Roots());

  // 8. scene change
  if (pendingLoad_) {
    // The request is cleared before loading, so that a LoadScene called from an Awake of the new
    // scene is kept for the next frame and not wiped. While a direct load is taken, the background
    // load does not advance.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    LoadSceneNow(name);
  } else if (async_) {
    StepAsyncLoad();
  }

  // 9. destruction last: anything processed above may expect its targets to last the frame
  FlushDestroyQueue();
}

// ---------------------------------------------------------------- idle frames

std::vector<Component*> SceneTree::Updating() const {
  std::vector<Component*> updating;
  for (ComponentId id : frameWorkers_) {
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    Component* c = it->second;
    if (c->enabledDelivered_ && c->started_ && !c->destroying_) updating.push_back(c);
  }
  return updating;
}

int SceneTree::IdleFrames(float deltaSeconds, int limit) const {
  if (limit <= 0) return 0;
  // Anything queued needs a real frame to handle it, so not even one frame may be skipped.
  const bool pending = !pendingInput_.empty() || !pendingStarts_.empty() || pendingLoad_ || async_ ||
                       !destroyObjects_.empty() || !destroyComponents_.empty() || app_.pendingCapture_;
  if (pending) return 0;
  // The result is the smallest answer of all concerned. With a limit of 60, a scheduler quiet for
  // 40 frames and a component idle for 12, the result is 12. Each component is asked with the
  // lowest count so far as its limit.
  int idle = scheduler_.QuietFrames(deltaSeconds, limit);
  GameTime next = time_;
  // Stepping a copy of the clock gives the deltaTime the next frame would have, without moving the
  // tree's own time.
  StepClock(next, deltaSeconds);
  for (ComponentId id : frameWorkers_) {
    if (idle == 0) break;
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    const Component& c = *it->second;
    if (c.enabledDelivered_ && c.started_ && !c.destroying_) idle = std::min(idle, c.IdleFrames(next.deltaTime, idle));
  }
  return idle;
}

// frames is meant to come from IdleFrames with the same deltaSeconds. Starts, routines, delayed
// calls and LateUpdate are not run here, so a larger count would lose work that falls due in
// between.
void SceneTree::SkipIdleFrames(float deltaSeconds, int frames) {
  if (frames <= 0) return;
  for (int frame = 0; frame < frames; ++frame) StepClock(time_, deltaSeconds);
  // What the skipped frames would have done, in the frame's order: input of
  // no events, Update (time-driven work, replayed), layout.
  input_->BeginFrame();
  for (Component* c : Updating()) c->SkipFrames(time_.deltaTime, frames);
  if (layoutWorkers_ > 0) CanvasWalker::Layout(Roots());
}

void SceneTree::SetPaused(bool paused) {
  if (app_.paused_ == paused) return;
  app_.paused_ = paused;
  // Walks a copy in creation order, since handlers may register components. Every component that
  // has woken is told, including disabled ones and those on inactive objects.
  std::vector<ComponentId> order = creationOrder_;
  for (ComponentId id : order)
    if (Component* c = FindComponentById(id); c && c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- lifecycle

void SceneTree::Register(SceneObject& object) { objects_[object.Id()] = &object; }

// Gives the component its id and owner and enters it in the order lists, so the order of
// registration is the order of Update. HasLayoutWork must answer the same here and in Forget, or
// the layout count drifts and Frame runs or skips layout wrongly.
void SceneTree::Register(Component& component, SceneObject& owner) {
  component.id_ = NextId();
  component.object_ = &owner;
  components_[component.id_] = &component;
  creationOrder_.push_back(component.id_);
  if (component.HasFrameWork()) frameWorkers_.push_back(component.id_);
  if (component.HasLayoutWork()) ++layoutWorkers_;
}

// The new object can be found by id at once, but it has no parent and is in no root list. The
// caller owns it and must place it, or forget it before letting it go.
std::unique_ptr<SceneObject> SceneTree::NewObject(std::string name) {
  auto object = std::make_unique<SceneObject>(*this, NextId(), std::move(name));
  Register(*object);
  return object;
}

std::vector<std::unique_ptr<SceneObject>>& SceneTree::RootsOf(int sceneHandle) {
  if (sceneHandle == kept_.info.handle) return kept_.roots;
  assert(sceneHandle == activeScene_.info.handle && "object belongs to no installed scene");
  return activeScene_.roots;
}

std::vector<std::unique_ptr<SceneObject>>& SceneTree::SiblingsOf(SceneObject& object) {
  return object.parent_ ? object.parent_->children_ : RootsOf(object.sceneHandle_);
}

void SceneTree::ActivateSubtree(SceneObject& top) {
  // Callbacks may change the tree: walk a snapshot.
  for (ObjectId id : SubtreeIds(top)) {
    SceneObject* o = FindById(id);
    if (!o) continue;
    // Objects built but not yet installed, such as those of a template, belong to neither scene
    // and therefore stay inactive whatever their own flag says.
    const bool installed = o->sceneHandle_ == activeScene_.info.handle || o->sceneHandle_ == kept_.info.handle;
    // Reads the parent's state as already updated, so the walk must reach parents before their
    // children. If the top turns inactive, a child with activeSelf_ true still computes false
    // here.
    const bool now = installed && o->activeSelf_ && (o->parent_ ? o->parent_->activeInHierarchy_ : true);
    // An object whose state does not change is left alone, so repeated calls send no second
    // OnEnable or OnDisable through this path.
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    std::vector<ComponentId> comps;
    for (const auto& c : o->components_) comps.push_back(c->id_);
    for (ComponentId cid : comps) {
      Component* c = FindComponentById(cid);
      if (!c) continue;
      if (now) {
        WakeAndEnable(*c);
      } else {
        Disable(*c);
        // Routines end when the object goes inactive. Disable by itself does not stop them.
        scheduler_.StopRoutines(cid, {}, true);
      }
    }
  }
}

// Brings a component as far as its state allows: Awake once in its life, OnEnable on each
// enabling, then a place in the queue for Start. Each flag is set before its callback, so a
// callback that leads back here does not trigger itself again.
void SceneTree::WakeAndEnable(Component& c) {
  if (c.destroying_ || !c.object_->activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or deactivated its object; OnEnable must not follow
    // then.
    if (c.destroying_ || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledDelivered_) {
    c.enabledDelivered_ = true;
    c.OnEnable();
    // A component switched off and on before its Start is queued twice. RunStarts checks started_,
    // so Start still runs once.
    if (!c.started_) pendingStarts_.push_back(c.id_);
  }
}

// OnDisable is sent only to match an OnEnable that was delivered. A component that never got that
// far goes without it.
void SceneTree::Disable(Component& c) {
  if (!c.enabledDelivered_) return;
  c.enabledDelivered_ = false;
  c.OnDisable();
}

void SceneTree::RunStarts() {
  // A Start may enable more components; they start in this frame too.
  for (int round = 0; round < kMaxRoundsPerFrame && !pendingStarts_.empty(); ++round) {
    // Each round takes the whole queue, and what its Starts enable lands in the emptied queue for
    // the next round. After eight rounds the remainder stays queued, which also makes IdleFrames
    // return 0.
    const auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (ComponentId id : batch) {
      Component* c = FindComponentById(id);
      // A component disabled while waiting is dropped from the queue here. Its started_ is still
      // false, so WakeAndEnable queues it again at the next enabling.
      if (!c || c->started_ || !c->enabledDelivered_ || c->destroying_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// Removes the subtree from the id maps without freeing it or calling any handler. It has to run
// before the objects are freed, since the maps hold plain pointers.
void SceneTree::ForgetSubtree(SceneObject& object) {
  WalkSubtree(object, [&](SceneObject& o) {
    for (const auto& c : o.components_) Forget(*c);
    objects_.erase(o.Id());
  });
}

void SceneTree::Forget(const Component& component) {
  // Forgetting a component a second time stops here, so the layout count is lowered once per
  // component.
  if (components_.erase(component.id_) == 0) return;
  ordersDirty_ = true;
  if (component.HasLayoutWork()) --layoutWorkers_;
}

void SceneTree::MoveToScene(SceneObject& top, int sceneHandle) {
  WalkSubtree(top, [&](SceneObject& o) { o.sceneHandle_ = sceneHandle; });
}

// Destroys in a fixed order: mark the subtree, send OnDisable and OnDestroy, unregister, then
// free. The subtree stays registered while the handlers run, so they can still look its objects up
// by id. The reference passed in is dead once this returns.
void SceneTree::DestroyNow(SceneObject& object) {
  // Marked first, all of it, so that OnDestroy handlers already see the whole subtree going.
  std::vector<ObjectId> subtree;
  WalkSubtree(object, [&](SceneObject& o) {
    o.destroying_ = true;
    subtree.push_back(o.Id());
  });
  for (ObjectId id : subtree) {
    // Handlers may remove other objects of the subtree, so each one is looked up again by id and
    // skipped when gone.
    SceneObject* o = FindById(id);
    if (!o) continue;
    std::vector<ComponentId> comps;
    for (const auto& c : o->components_) comps.push_back(c->id_);
    for (ComponentId cid : comps) {
      Component* c = FindComponentById(cid);
      if (!c) continue;
      c->destroying_ = true;
      Disable(*c);
      scheduler_.StopRoutines(cid, {}, true);
      // A component that never woke, because its object was never active, gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
    }
  }
  if (currentDispatcher_ && !components_.count(currentDispatcher_)) currentDispatcher_ = 0;
  ForgetSubtree(object);
  auto& siblings = object.parent_ ? object.parent_->children_
                   : object.sceneHandle_ == kept_.info.handle ? kept_.roots
                                                              : activeScene_.roots;
  // This erase frees the object with its children and components, and so must come last.
  std::erase_if(siblings, [&](const auto& p) { return p.get() == &object; });
}

void SceneTree::DestroyNow(Component& component) {
  const ComponentId id = component.id_;
  component.destroying_ = true;
  Disable(component);
  scheduler_.StopRoutines(id, {}, true);
  if (component.awoken_) component.OnDestroy();
  Forget(component);
  // The list is reached through the component, so it is fetched before the erase that frees the
  // component.
  auto& list = component.object_->components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

// Queued ids are taken in rounds, components before objects. An object destroyed twice in a frame
// is queued twice, but the second lookup finds nothing. What the handlers queue is taken by the
// next round, and what is left after eight rounds waits for the next frame.
void SceneTree::FlushDestroyQueue() {
  for (int round = 0; round < kMaxRoundsPerFrame && (!destroyObjects_.empty() || !destroyComponents_.empty());
       ++round) {
    const auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (ComponentId id : components)
      if (Component* c = FindComponentById(id)) DestroyNow(*c);
    const auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (ObjectId id : objects)
      if (SceneObject* o = FindById(id)) DestroyNow(*o);
  }
}

// Only marks and queues; the object lives until the flush at the end of a frame. Its children and
// components are not marked yet, so its components still get their Update until then.
void SceneTree::Destroy(SceneObject& object) {
  object.destroying_ = true;
  destroyObjects_.push_back(object.Id());
}

void SceneTree::Destroy(Component& component) {
  component.destroying_ = true;
  destroyComponents_.push_back(component.id_);
}

// ---------------------------------------------------------------- scenes

bool SceneTree::LoadBuildList() {
  auto text = resources_.LoadText("Scenes/BuildList");
  if (!text) {
    log_.Error("SCENE: [Scenes/BuildList] build list not found: " + text.error());
    return false;
  }
  return buildList_->Parse(text.value(), "Scenes/BuildList", log_);
}

// The resolver, if set, has the first say, and the build list is asked only when it gives no file.
// A listed scene \"Title\" becomes \"Scenes/Title\".
std::optional<std::string> SceneTree::SceneFile(std::string_view name) const {
  if (sceneFileResolver_)
    if (auto file = sceneFileResolver_(name)) return file;
  if (buildList_->IndexOf(name) >= 0) return "Scenes/" + std::string(name);
  return std::nullopt;
}

// Records the request; the load itself happens near the end of a Frame, so the current scene stays
// in place for the caller. A second request before that replaces the first.
bool SceneTree::LoadScene(std::string_view name) {
  if (!SceneFile(name)) {
    log_.Error("SCENE: scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  pendingLoad_ = std::string(name);
  return true;
}

bool SceneTree::LoadScene(int buildIndex) {
  const std::string* name = buildList_->NameAt(buildIndex);
  if (!name) {
    log_.Error("SCENE: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(*name);
}

std::shared_ptr<AsyncLoad> SceneTree::LoadSceneAsync(std::string_view name) {
  // Names are checked against the build list alone, so one known only to the resolver is refused
  // here.
  const int index = buildList_->IndexOf(name);
  if (index < 0) {
    log_.Error("SCENE: scene \"" + std::string(name) + "\" is not in the build list");
    return nullptr;
  }
  if (async_) {
    log_.Warning("SCENE: background load of \"" + async_->load->sceneName + "\" replaced by \"" +
                 std::string(name) + "\"");
    async_->load->failed = true;
    // Objects already built for the replaced load are registered though never installed. They must
    // leave the id maps before the new PendingAsync frees them, or the maps would keep dangling
    // pointers.
    if (async_->built)
      for (auto& root : async_->built->roots) ForgetSubtree(*root);
  }
  async_ = std::make_unique<PendingAsync>();
  async_->load = std::make_shared<AsyncLoad>();
  async_->load->sceneName = std::string(name);
  async_->buildIndex = index;
  return async_->load;
}

std::shared_ptr<AsyncLoad> SceneTree::LoadSceneAsync(int buildIndex) {
  const std::string* name = buildList_->NameAt(buildIndex);
  if (!name) {
    log_.Error("SCENE: no scene at build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(*name);
}

std::optional<BuiltScene> SceneTree::BuildScene(std::string_view name, const std::string& file) {
  return templates_->Build(name, file);
}

void SceneTree::StepAsyncLoad() {
  PendingAsync& pending = *async_;
  AsyncLoad& load = *pending.load;
  // One step per frame. The request frame only reports 0.1; the next one builds, reports 0.9 and
  // falls through, so the scene is installed in that same frame if activation is allowed.
  // Otherwise each later frame checks the permission again.
  switch (pending.step) {
    case 0:  // the request frame: nothing read yet
      load.progress = 0.1F;
      pending.step = 1;
      return;
    case 1:
      pending.built = BuildScene(load.sceneName, "Scenes/" + load.sceneName);
      if (!pending.built) {
        load.failed = true;
        load.isDone = true;
        async_.reset();
        return;
      }
      load.progress = 0.9F;
      pending.step = 2;
      [[fallthrough]];
    default:
      if (!load.allowSceneActivation) return;
      InstallScene(std::move(*pending.built), pending.buildIndex);
      load.progress = 1;
      load.isDone = true;
      // Objects that were only registered are now owned by the scene.
      async_.reset();
  }
}

bool SceneTree::LoadSceneNow(std::string_view name) {
  // A scene known only to the resolver has index -1 and is installed with it.
  const int index = buildList_->IndexOf(name);
  const auto file = SceneFile(name);
  auto built = BuildScene(name, file ? *file : "Scenes/" + std::string(name));
  // The new scene is built before the old one is touched, so a file that fails to build leaves the
  // current scene running.
  if (!built) return false;
  InstallScene(std::move(*built), index);
  return true;
}

void SceneTree::InstallScene(BuiltScene built, int buildIndex) {
  // The old scene goes first, with its OnDisable and OnDestroy, before anything new wakes.
  std::vector<ObjectId> oldRoots;
  for (const auto& root : activeScene_.roots) oldRoots.push_back(root->Id());
  for (ObjectId id : oldRoots)
    if (SceneObject* o = FindById(id)) DestroyNow(*o);
  activeScene_.roots.clear();

  // Every installed scene takes a fresh handle, so loading the same scene again gives a different
  // one.
  activeScene_.info = {built.name, buildIndex, lastSceneHandle_++};
  std::vector<ObjectId> newRoots;
  // All roots are moved in before any is activated, so an Awake in the first root can already find
  // objects under the last.
  for (auto& root : built.roots) {
    MoveToScene(*root, activeScene_.info.handle);
    newRoots.push_back(root->Id());
    activeScene_.roots.push_back(std::move(root));
  }
  // Goes by id, because waking one root may destroy another.
  for (ObjectId id : newRoots)
    if (SceneObject* o = FindById(id)) ActivateSubtree(*o);

  log_.Info("SCENE: loaded \"" + activeScene_.info.name + "\"");
  const SceneInfo info = activeScene_.info;
  std::vector<SubscriptionId> ids;
  for (const auto& [id, sub] : sceneLoaded_) ids.push_back(id);
  for (SubscriptionId id : ids) {
    auto it = sceneLoaded_.find(id);
    if (it == sceneLoaded_.end()) continue;
    // Subscriptions of dead components are not removed when the component goes but here, at the
    // next notification. Owner 0 means no owner, and such a subscription lasts until Unsubscribe.
    if (it->second.owner && !components_.count(it->second.owner)) {
      sceneLoaded_.erase(it);
      continue;
    }
    auto handler = it->second.handler;  // the handler may unsubscribe itself
    handler(info);
  }
}

void SceneTree::DontDestroyOnLoad(SceneObject& object) {
  if (object.parent_) {
    log_.Warning("SCENE: DontDestroyOnLoad only works on root objects; \"" + object.Path() + "\" is not one");
    return;
  }
  if (object.sceneHandle_ == kept_.info.handle) return;
  auto& roots = activeScene_.roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
  // A root that is not in the active scene's list, for example one still being built, is left as
  // it is.
  if (it == roots.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  roots.erase(it);
  // Both handles count as installed, so the move changes no active state and needs no callbacks.
  MoveToScene(*self, kept_.info.handle);
  kept_.roots.push_back(std::move(self));
}

// ---------------------------------------------------------------- objects

SceneObject& SceneTree::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> object = NewObject(std::move(name));
  SceneObject& raw = *object;
  if (parent) {
    raw.sceneHandle_ = parent->sceneHandle_;
    raw.parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    raw.sceneHandle_ = activeScene_.info.handle;
    activeScene_.roots.push_back(std::move(object));
  }
  // Runs once the parent is set, since the active state is derived from it: under an inactive
  // parent the new object stays inactive.
  ActivateSubtree(raw);
  return raw;
}

// Copies in two passes: first the objects and cloned components with a map from old to new ids,
// then the references through that map. The second pass must wait, since a component may refer to
// one copied after it. The copies are registered but neither placed nor woken; the caller does
// both.
std::vector<std::unique_ptr<SceneObject>> SceneTree::CopyObjects(const std::vector<const SceneObject*>& originals,
                                                                   CopyOrder order) {
  struct Made {
    const Component* original;
    Component* copy;
    SceneObject* owner;
  };
  ReferenceMap map;
  std::vector<Made> made;
  // Copies are built detached; they join the tree once complete.
  std::function<void(const SceneObject&, SceneObject&)> copyTree = [&](const SceneObject& from, SceneObject& to) {
    // Objects and components draw their ids from the same NextId, so one map can hold both.
    map[from.Id()] = to.Id();
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    to.rect_ = from.rect_;
    for (const auto& c : from.components_) {
      // Anything already being destroyed is left out of the copy, and so gets no entry in the map.
      if (c->destroying_) continue;
      to.components_.push_back(c->Clone());
      made.push_back({c.get(), to.components_.back().get(), &to});
    }
    for (const auto& child : from.children_) {
      if (child->destroying_) continue;
      to.children_.push_back(NewObject(child->name_));
      to.children_.back()->parent_ = &to;
      copyTree(*child, *to.children_.back());
    }
  };
  std::vector<std::unique_ptr<SceneObject>> copies;
  for (const SceneObject* original : originals) {
    copies.push_back(NewObject(original->name_));
    copyTree(*original, *copies.back());
  }
  if (order == CopyOrder::AsOriginals)
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.original->id_ < b.original->id_; });
  for (const Made& m : made) {
    Register(*m.copy, *m.owner);
    map[m.original->id_] = m.copy->id_;
  }
  for (const Made& m : made) m.copy->RemapReferences(map);
  return copies;
}

SceneObject& SceneTree::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPlacement) {
  std::unique_ptr<SceneObject> copy = std::move(CopyObjects({&original}, CopyOrder::TreeOrder).front());
  SceneObject& raw = *copy;
  raw.name_ = original.Name() + "(Clone)";

  const Affine originalWorld = original.WorldMatrix();
  MoveToScene(raw, parent ? parent->sceneHandle_ : activeScene_.info.handle);
  if (parent) {
    raw.parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    activeScene_.roots.push_back(std::move(copy));
  }
  if (keepWorldPlacement) {
    // Place the copy where the original is on screen.
    const Affine parentWorld = parent ? parent->WorldMatrix() : Affine{};
    // A root has no parent rectangle, so the whole screen takes that part.
    const RectF2 parentRect = parent ? parent->LocalRect() : RectF2{0, 0, screenSize_.x, screenSize_.y};
    // The probe is the copy's transform with no offset, rotation or scaling, which shows where its
    // anchor point lies in the parent.
    RectTransform probe = raw.rect_;
    probe.anchoredPosition = {};
    probe.rotation = 0;
    probe.localScale = {1, 1};
    const Vec2 anchorPoint = probe.LocalToParent(parentRect).Apply({0, 0});
    // Only the origin is matched; rotation and scale stay as copied. If the original's origin is
    // on screen at (300, 200) and the parent is merely shifted by (100, 50), the point is (200,
    // 150) in the parent; with the anchor point at (40, 30) the offset becomes (160, 120).
    raw.rect_.anchoredPosition = parentWorld.Inverse().Apply(originalWorld.Apply({0, 0})) - anchorPoint;
  }
  ActivateSubtree(raw);
  return raw;
}

// Active roots come before kept ones. Find, layout, drawing and hit tests all take this order, so
// on equal names a root of the active scene is tried first.
std::vector<SceneObject*> SceneTree::Roots() const {
  std::vector<SceneObject*> roots;
  roots.reserve(activeScene_.roots.size() + kept_.roots.size());
  for (const auto& r : activeScene_.roots) roots.push_back(r.get());
  for (const auto& r : kept_.roots) roots.push_back(r.get());
  return roots;
}

namespace {

// Searches depth first. A child with the right name but without the rest of the path does not end
// the search, which goes on below it and then among its later siblings.
SceneObject* FindByNameAnywhere(SceneObject& object, std::string_view first, std::string_view rest) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject* child = object.Child(i);
    if (child->Name() == first) {
      if (SceneObject* found = rest.empty() ? child : child->Find(rest)) return found;
    }
    if (SceneObject* found = FindByNameAnywhere(*child, first, rest)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* SceneTree::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  // \"/Talk/Panel/Text\" loses its leading slash and splits into \"Talk\" and \"Panel/Text\". For
  // \"Talk/\" the rest is empty, so Talk itself is found.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  const auto roots = Roots();
  for (SceneObject* root : roots)
    if (root->Name() == first) {
      // When several roots share the name, the first one that also holds the rest of the path
      // wins.
      if (SceneObject* found = rest.empty() ? root : root->Find(rest)) return found;
    }
  // Not from a root: the first name may be any object's ("Talk/BlackCoverChoiceser").
  for (SceneObject* root : roots)
    if (SceneObject* found = FindByNameAnywhere(*root, first, rest)) return found;
  return nullptr;
}

SceneObject* SceneTree::Get(std::string_view path) const {
  SceneObject* found = Find(path);
  if (!found) log_.Error("SCENE: object not found: \"" + std::string(path) + "\"");
  return found;
}

SceneObject* SceneTree::FindById(ObjectId id) const {
  const auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

Component* SceneTree::FindComponentById(ComponentId id) const {
  const auto it = components_.find(id);
  return it == components_.end() ? nullptr : it->second;
}

// Calls the method on each component that has it and returns how many calls succeeded; one that
// reports an error is logged and not counted. The component ids are gathered first, since a call
// may add or remove components.
int SceneTree::SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg) {
  const ObjectId objectId = object.Id();
  std::vector<ComponentId> comps;
  for (const auto& c : object.components_) comps.push_back(c->id_);
  int taken = 0;
  for (ComponentId id : comps) {
    Component* c = FindComponentById(id);
    if (!c || c->destroying_ || !registry_.FindMethod(*c, method)) continue;
    if (auto error = registry_.Call(*c, method, arg)) {
      log_.Error("SCENE: \"" + object.Path() + "\": " + *error);
      continue;
    }
    ++taken;
    if (!FindById(objectId)) break;  // the call may have taken the object with it
  }
  return taken;
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineId SceneTree::StartRoutine(Component& owner, std::string name, Routine routine) {
  // Id 0 stands for no routine, both for an empty one and for an owner that cannot run it.
  if (!routine) return 0;
  if (!owner.object_->activeInHierarchy_ || owner.destroying_) {
    log_.Error("SCENE: routine \"" + name + "\" not started: \"" + owner.object_->Path() + "\" is inactive");
    return 0;
  }
  return scheduler_.StartRoutine(owner.id_, std::move(name), std::move(routine));
}

// The scheduler asks this through the callback given in the constructor. A component marked for
// destruction counts as dead before it is freed, while a disabled one still counts as alive.
bool SceneTree::OwnerLives(ComponentId id) const {
  const Component* owner = FindComponentById(id);
  return owner && !owner->destroying_;
}

// ---------------------------------------------------------------- notifications

SubscriptionId SceneTree::OnSceneLoaded(ComponentId owner, std::function<void(const SceneInfo&)> handler) {
  const SubscriptionId id = NextId();
  sceneLoaded_.emplace(id, Subscription{owner, std::move(handler)});
  return id;
}

void SceneTree::Unsubscribe(SubscriptionId id) { sceneLoaded_.erase(id); }

void SceneTree::DispatcherEnabled(ComponentId id) {
  // The order of enabling is kept, with no id twice, and the first one enabled becomes current.
  if (std::find(dispatchers_.begin(), dispatchers_.end(), id) == dispatchers_.end()) dispatchers_.push_back(id);
  if (!currentDispatcher_) currentDispatcher_ = id;
}

void SceneTree::DispatcherDisabled(ComponentId id) {
  std::erase(dispatchers_, id);
  // The longest enabled of the rest takes over. With 5 and then 8 enabled, 5 is current; disabling
  // 5 makes it 8, and enabling 5 again puts it behind 8.
  if (currentDispatcher_ == id) currentDispatcher_ = dispatchers_.empty() ? 0 : dispatchers_.front();
}

// ---------------------------------------------------------------- drawing and hits

void SceneTree::BuildDrawList(render::DrawList& list) const { CanvasWalker(screenSize_).Draw(Roots(), list); }

SceneTree::Hit SceneTree::HitTest(Vec2 point) const { return CanvasWalker(screenSize_).HitTest(Roots(), point); }

}  // namespace engine

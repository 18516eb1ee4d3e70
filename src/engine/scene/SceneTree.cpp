// Sections: construction · the frame · lifecycle · scenes · objects ·
// routines · delayed calls · notifications · layout, drawing and hits.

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
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
// Waits are compared with a little slack so that a fixed step adding up to
// the wait (0.1 + 0.1 + ...) is not one frame late through rounding.
constexpr double kTimeSlack = 1e-4;
}  // namespace

struct SceneTree::RoutineSlot {
  RoutineId id = 0;
  ComponentId owner = 0;
  std::string name;
  Routine::Handle handle;
  double resumeAt = 0;
  std::uint64_t waitFrame = 0;  // frame in which the current wait began
  bool running = false;
  bool aborted = false;
  ~RoutineSlot() {
    if (handle) handle.destroy();
  }
};

struct SceneTree::DelayedCall {
  ComponentId owner = 0;
  std::string name;
  double due = 0;
  std::function<void()> fn;
};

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
      buildList_(std::make_unique<BuildList>()) {
  activeScene_.info.handle = lastSceneHandle_++;
  kept_.info = {"DontDestroyOnLoad", -1, -1};
}

SceneTree::~SceneTree() {
  // Components may look at each other while going; tell them nothing and free all.
  routines_.clear();
  calls_.clear();
  sceneLoaded_.clear();
  activeScene_.roots.clear();
  kept_.roots.clear();
  async_.reset();
}

// ---------------------------------------------------------------- the frame

void SceneTree::Frame(float deltaSeconds) {
  if (deltaSeconds < 0) deltaSeconds = 0;
  time_.unscaledDeltaTime = deltaSeconds;
  time_.deltaTime = deltaSeconds * time_.timeScale;
  time_.unscaledTime += deltaSeconds;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // 1. input
  input_->BeginFrame();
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
  if (updateOrderDirty_) {
    std::erase_if(updateOrder_, [&](ComponentId id) { return !components_.count(id); });
    updateOrderDirty_ = false;
  }
  const std::vector<ComponentId> order = updateOrder_;
  for (ComponentId id : order) {
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    Component& c = *it->second;
    if (c.enabledDelivered_ && c.started_ && !c.destroying_) c.Update();
  }

  // 5. routines, then delayed calls
  ResumeRoutines(false);
  RunDueCalls();

  // 6. end of frame
  for (ComponentId id : order) {
    auto it = components_.find(id);
    if (it == components_.end()) continue;
    Component& c = *it->second;
    if (c.enabledDelivered_ && c.started_ && !c.destroying_) c.LateUpdate();
  }
  ResumeRoutines(true);

  // 7. layout
  for (SceneObject* root : Roots()) LayoutSubtree(*root);

  // 8. scene change
  if (pendingLoad_) {
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    LoadSceneNow(name);
  } else if (async_) {
    StepAsyncLoad();
  }

  // 9. destruction last: anything processed above may expect its targets to last the frame
  FlushDestroyQueue();
}

void SceneTree::SetPaused(bool paused) {
  if (app_.paused_ == paused) return;
  app_.paused_ = paused;
  std::vector<ComponentId> order = updateOrder_;
  for (ComponentId id : order)
    if (Component* c = FindComponentById(id); c && c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- lifecycle

void SceneTree::Register(SceneObject& object) { objects_[object.Id()] = &object; }

void SceneTree::Register(Component& component, SceneObject& owner) {
  component.id_ = NextId();
  component.object_ = &owner;
  components_[component.id_] = &component;
  updateOrder_.push_back(component.id_);
}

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
  std::vector<ObjectId> subtree;
  std::vector<SceneObject*> stack{&top};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o->Id());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (ObjectId id : subtree) {
    SceneObject* o = FindById(id);
    if (!o) continue;
    const bool installed = o->sceneHandle_ == activeScene_.info.handle || o->sceneHandle_ == kept_.info.handle;
    const bool now = installed && o->activeSelf_ && (o->parent_ ? o->parent_->activeInHierarchy_ : true);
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
        StopRoutines(cid, {}, true);
      }
    }
  }
}

void SceneTree::WakeAndEnable(Component& c) {
  if (c.destroying_ || !c.object_->activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.destroying_ || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledDelivered_) {
    c.enabledDelivered_ = true;
    c.OnEnable();
    if (!c.started_) pendingStarts_.push_back(c.id_);
  }
}

void SceneTree::Disable(Component& c) {
  if (!c.enabledDelivered_) return;
  c.enabledDelivered_ = false;
  c.OnDisable();
}

void SceneTree::RunStarts() {
  // A Start may enable more components; they start in this frame too.
  for (int pass = 0; pass < 8 && !pendingStarts_.empty(); ++pass) {
    const auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (ComponentId id : batch) {
      Component* c = FindComponentById(id);
      if (!c || c->started_ || !c->enabledDelivered_ || c->destroying_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void SceneTree::ForgetSubtree(SceneObject& object) {
  for (const auto& c : object.components_) {
    components_.erase(c->id_);
    updateOrderDirty_ = true;
  }
  for (const auto& child : object.children_) ForgetSubtree(*child);
  objects_.erase(object.Id());
}

void SceneTree::DestroyNow(SceneObject& object) {
  std::vector<ObjectId> subtree;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    subtree.push_back(o->Id());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (ObjectId id : subtree) {
    SceneObject* o = FindById(id);
    if (!o) continue;
    std::vector<ComponentId> comps;
    for (const auto& c : o->components_) comps.push_back(c->id_);
    for (ComponentId cid : comps) {
      Component* c = FindComponentById(cid);
      if (!c) continue;
      c->destroying_ = true;
      Disable(*c);
      StopRoutines(cid, {}, true);
      if (c->awoken_) c->OnDestroy();
    }
  }
  if (currentDispatcher_ && !components_.count(currentDispatcher_)) currentDispatcher_ = 0;
  ForgetSubtree(object);
  auto& siblings = object.parent_ ? object.parent_->children_
                   : object.sceneHandle_ == kept_.info.handle ? kept_.roots
                                                              : activeScene_.roots;
  std::erase_if(siblings, [&](const auto& p) { return p.get() == &object; });
}

void SceneTree::DestroyNow(Component& component) {
  const ComponentId id = component.id_;
  component.destroying_ = true;
  Disable(component);
  StopRoutines(id, {}, true);
  if (component.awoken_) component.OnDestroy();
  components_.erase(id);
  updateOrderDirty_ = true;
  auto& list = component.object_->components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

void SceneTree::FlushDestroyQueue() {
  for (int pass = 0; pass < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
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

std::optional<std::string> SceneTree::SceneFile(std::string_view name) const {
  if (sceneFileResolver_)
    if (auto file = sceneFileResolver_(name)) return file;
  if (buildList_->IndexOf(name) >= 0) return "Scenes/" + std::string(name);
  return std::nullopt;
}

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
  const int index = buildList_->IndexOf(name);
  if (index < 0) {
    log_.Error("SCENE: scene \"" + std::string(name) + "\" is not in the build list");
    return nullptr;
  }
  if (async_) {
    log_.Warning("SCENE: background load of \"" + async_->load->sceneName + "\" replaced by \"" +
                 std::string(name) + "\"");
    async_->load->failed = true;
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
  SceneBuilder builder(*this);
  return builder.Build(name, file);
}

void SceneTree::StepAsyncLoad() {
  PendingAsync& pending = *async_;
  AsyncLoad& load = *pending.load;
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
  const int index = buildList_->IndexOf(name);
  const auto file = SceneFile(name);
  auto built = BuildScene(name, file ? *file : "Scenes/" + std::string(name));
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

  activeScene_.info = {built.name, buildIndex, lastSceneHandle_++};
  std::vector<ObjectId> newRoots;
  for (auto& root : built.roots) {
    std::vector<SceneObject*> stack{root.get()};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->sceneHandle_ = activeScene_.info.handle;
      for (auto& child : o->children_) stack.push_back(child.get());
    }
    newRoots.push_back(root->Id());
    activeScene_.roots.push_back(std::move(root));
  }
  for (ObjectId id : newRoots)
    if (SceneObject* o = FindById(id)) ActivateSubtree(*o);

  log_.Info("SCENE: loaded \"" + activeScene_.info.name + "\"");
  const SceneInfo info = activeScene_.info;
  std::vector<SubscriptionId> ids;
  for (const auto& [id, sub] : sceneLoaded_) ids.push_back(id);
  for (SubscriptionId id : ids) {
    auto it = sceneLoaded_.find(id);
    if (it == sceneLoaded_.end()) continue;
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
  if (it == roots.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  roots.erase(it);
  std::vector<SceneObject*> stack{self.get()};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->sceneHandle_ = kept_.info.handle;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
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
  ActivateSubtree(raw);
  return raw;
}

SceneObject& SceneTree::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPlacement) {
  ReferenceMap map;
  std::vector<Component*> copies;
  std::unique_ptr<SceneObject> copy = NewObject(original.Name() + "(Clone)");
  SceneObject& raw = *copy;
  raw.activeInHierarchy_ = false;
  // Build the copy detached; it joins the tree once complete.
  std::function<void(const SceneObject&, SceneObject&)> copyTree = [&](const SceneObject& from, SceneObject& to) {
    map[from.Id()] = to.Id();
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    to.rect_ = from.rect_;
    for (const auto& c : from.components_) {
      if (c->destroying_) continue;
      auto clone = c->Clone();
      Component& cr = *clone;
      Register(cr, to);
      map[c->id_] = cr.id_;
      to.components_.push_back(std::move(clone));
      copies.push_back(&cr);
    }
    for (const auto& child : from.children_) {
      if (child->destroying_) continue;
      std::unique_ptr<SceneObject> childCopy = NewObject(child->name_);
      childCopy->parent_ = &to;
      SceneObject& cr = *childCopy;
      to.children_.push_back(std::move(childCopy));
      copyTree(*child, cr);
    }
  };
  copyTree(original, raw);
  for (Component* c : copies) c->RemapReferences(map);

  const Affine originalWorld = original.WorldMatrix();
  std::vector<SceneObject*> stack{&raw};
  const int handle = parent ? parent->sceneHandle_ : activeScene_.info.handle;
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->sceneHandle_ = handle;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  if (parent) {
    raw.parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    activeScene_.roots.push_back(std::move(copy));
  }
  if (keepWorldPlacement) {
    // Place the copy where the original is on screen.
    const Affine parentWorld = parent ? parent->WorldMatrix() : Affine{};
    const RectF2 parentRect = parent ? parent->LocalRect() : RectF2{0, 0, screenSize_.x, screenSize_.y};
    RectTransform probe = raw.rect_;
    probe.anchoredPosition = {};
    probe.rotation = 0;
    probe.localScale = {1, 1};
    const Vec2 anchorPoint = probe.LocalToParent(parentRect).Apply({0, 0});
    raw.rect_.anchoredPosition = parentWorld.Inverse().Apply(originalWorld.Apply({0, 0})) - anchorPoint;
  }
  ActivateSubtree(raw);
  return raw;
}

std::vector<SceneObject*> SceneTree::Roots() const {
  std::vector<SceneObject*> roots;
  roots.reserve(activeScene_.roots.size() + kept_.roots.size());
  for (const auto& r : activeScene_.roots) roots.push_back(r.get());
  for (const auto& r : kept_.roots) roots.push_back(r.get());
  return roots;
}

namespace {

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
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  const auto roots = Roots();
  for (SceneObject* root : roots)
    if (root->Name() == first) {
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

// ---------------------------------------------------------------- routines

RoutineId SceneTree::StartRoutine(Component& owner, std::string name, Routine routine) {
  if (!routine) return 0;
  if (!owner.object_->activeInHierarchy_ || owner.destroying_) {
    log_.Error("SCENE: routine \"" + name + "\" not started: \"" + owner.object_->Path() + "\" is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = NextId();
  slot->owner = owner.id_;
  slot->name = std::move(name);
  slot->handle = routine.Release();
  RoutineSlot& raw = *slot;
  const RoutineId id = raw.id;
  routines_.emplace(id, std::move(slot));
  StepRoutine(raw);  // runs to the first wait now
  return id;
}

void SceneTree::StepRoutine(RoutineSlot& slot) {
  const RoutineId id = slot.id;
  slot.running = true;
  slot.handle.resume();
  // The routine may have started or stopped routines (itself included); the map may have changed.
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  RoutineSlot& s = *it->second;
  s.running = false;
  auto& promise = s.handle.promise();
  if (promise.error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log_.Error("SCENE: routine \"" + s.name + "\" failed: " + what);
    s.aborted = true;
  }
  if (s.aborted || s.handle.done()) {
    routines_.erase(it);
    return;
  }
  s.waitFrame = time_.frameCount;
  if (promise.wait == WaitKind::Seconds) s.resumeAt = time_.time + promise.seconds;
}

void SceneTree::ResumeRoutines(bool endOfFrame) {
  std::vector<RoutineId> ids;
  ids.reserve(routines_.size());
  for (const auto& [id, slot] : routines_) ids.push_back(id);
  for (RoutineId id : ids) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    RoutineSlot& slot = *it->second;
    if (slot.aborted || slot.running) continue;
    const auto& promise = slot.handle.promise();
    const bool waitsForEnd = promise.wait == WaitKind::EndOfFrame;
    if (waitsForEnd != endOfFrame) continue;
    bool ready = false;
    switch (promise.wait) {
      case WaitKind::Frame: ready = time_.frameCount > slot.waitFrame; break;
      case WaitKind::Seconds: ready = time_.frameCount > slot.waitFrame && time_.time + kTimeSlack >= slot.resumeAt; break;
      case WaitKind::EndOfFrame: ready = true; break;
      case WaitKind::Until: ready = time_.frameCount > slot.waitFrame && (!promise.condition || promise.condition()); break;
    }
    if (!ready) continue;
    Component* owner = FindComponentById(slot.owner);
    if (!owner || owner->destroying_) {
      routines_.erase(it);
      continue;
    }
    StepRoutine(slot);
  }
}

void SceneTree::StopRoutines(ComponentId owner, std::string_view name, bool all) {
  for (auto it = routines_.begin(); it != routines_.end();) {
    RoutineSlot& slot = *it->second;
    if (slot.owner == owner && (all || slot.name == name)) {
      if (slot.running) {
        // Stopping itself from inside: the frame is destroyed once the routine suspends.
        slot.aborted = true;
        ++it;
      } else {
        it = routines_.erase(it);
      }
    } else {
      ++it;
    }
  }
}

void SceneTree::StopRoutine(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second->running)
    it->second->aborted = true;
  else
    routines_.erase(it);
}

bool SceneTree::IsRoutineRunning(ComponentId owner, std::string_view name) const {
  for (const auto& [id, slot] : routines_)
    if (slot->owner == owner && slot->name == name && !slot->aborted) return true;
  return false;
}

// ---------------------------------------------------------------- delayed calls

CallId SceneTree::AddCall(ComponentId owner, float seconds, std::function<void()> fn, std::string name) {
  const CallId id = NextId();
  calls_.emplace(id, DelayedCall{owner, std::move(name), time_.time + std::max(0.0F, seconds), std::move(fn)});
  return id;
}

void SceneTree::CancelCalls(ComponentId owner, std::string_view name, bool all) {
  std::erase_if(calls_, [&](const auto& entry) {
    return entry.second.owner == owner && (all || entry.second.name == name);
  });
}

void SceneTree::CancelCall(CallId id) { calls_.erase(id); }

bool SceneTree::IsCallPending(ComponentId owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& e) { return e.second.owner == owner && e.second.name == name; });
}

void SceneTree::RunDueCalls() {
  // Due calls in order of their due time, then of their making; calls made
  // while these run wait for the next frame.
  std::vector<std::pair<double, CallId>> due;
  for (const auto& [id, call] : calls_)
    if (time_.time + kTimeSlack >= call.due) due.emplace_back(call.due, id);
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = calls_.find(id);
    if (it == calls_.end()) continue;
    DelayedCall call = std::move(it->second);
    calls_.erase(it);
    if (call.owner) {
      Component* owner = FindComponentById(call.owner);
      if (!owner || owner->destroying_) continue;
    }
    call.fn();
  }
}

// ---------------------------------------------------------------- notifications

SubscriptionId SceneTree::OnSceneLoaded(ComponentId owner, std::function<void(const SceneInfo&)> handler) {
  const SubscriptionId id = NextId();
  sceneLoaded_.emplace(id, Subscription{owner, std::move(handler)});
  return id;
}

void SceneTree::Unsubscribe(SubscriptionId id) { sceneLoaded_.erase(id); }

void SceneTree::DispatcherEnabled(ComponentId id) {
  if (std::find(dispatchers_.begin(), dispatchers_.end(), id) == dispatchers_.end()) dispatchers_.push_back(id);
  if (!currentDispatcher_) currentDispatcher_ = id;
}

void SceneTree::DispatcherDisabled(ComponentId id) {
  std::erase(dispatchers_, id);
  if (currentDispatcher_ == id) currentDispatcher_ = dispatchers_.empty() ? 0 : dispatchers_.front();
}

// ---------------------------------------------------------------- layout, drawing and hits

void SceneTree::LayoutSubtree(SceneObject& object) {
  if (!object.activeInHierarchy_) return;
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->Layout();
  for (const auto& child : object.children_) LayoutSubtree(*child);
}

void SceneTree::BuildDrawList(render::DrawList& list) const {
  list.width = static_cast<int>(screenSize_.x);
  list.height = static_cast<int>(screenSize_.y);
  list.commands.clear();
  const RectF2 screen{0, 0, screenSize_.x, screenSize_.y};
  for (SceneObject* root : Roots()) DrawSubtree(*root, Affine{}, screen, GroupState{}, list);
}

void SceneTree::DrawSubtree(const SceneObject& object, const Affine& parentWorld, const RectF2& parentRect,
                            GroupState group, render::DrawList& list) const {
  if (!object.activeInHierarchy_) return;
  const Affine world = parentWorld * object.rect_.LocalToParent(parentRect);
  const RectF2 rect = object.rect_.LocalRect({parentRect.w, parentRect.h});
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->ModifyGroup(group);
  if (group.alpha <= 0) return;  // nothing below can show
  DrawContext context(list, world, rect, group.alpha);
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->Draw(context);
  for (const auto& child : object.children_) DrawSubtree(*child, world, rect, group, list);
}

SceneTree::Hit SceneTree::HitTest(Vec2 point) const {
  Hit best;
  const RectF2 screen{0, 0, screenSize_.x, screenSize_.y};
  for (SceneObject* root : Roots()) HitSubtree(*root, Affine{}, screen, GroupState{}, point, best);
  return best;
}

void SceneTree::HitSubtree(const SceneObject& object, const Affine& parentWorld, const RectF2& parentRect,
                           GroupState group, Vec2 point, Hit& best) const {
  if (!object.activeInHierarchy_) return;
  const Affine world = parentWorld * object.rect_.LocalToParent(parentRect);
  const RectF2 rect = object.rect_.LocalRect({parentRect.w, parentRect.h});
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->ModifyGroup(group);
  if (group.blocksRaycasts) {
    bool target = false;
    for (const auto& c : object.components_)
      if (c->enabledDelivered_ && c->IsRaycastTarget()) target = true;
    if (target) {
      const Vec2 local = world.Inverse().Apply(point);
      if (local.x >= rect.x && local.x <= rect.x + rect.w && local.y >= rect.y && local.y <= rect.y + rect.h) {
        // Later in drawing order is on top.
        best.object = const_cast<SceneObject*>(&object);
        best.group = group;
      }
    }
  }
  for (const auto& child : object.children_) HitSubtree(*child, world, rect, group, point, best);
}

}  // namespace engine

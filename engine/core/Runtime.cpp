#include "core/Runtime.h"

#include <algorithm>

#include "core/Attributes.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/Paths.h"
#include "core/SceneFile.h"

namespace lark {
namespace {

std::unique_ptr<Runtime>& Instance() {
  static std::unique_ptr<Runtime> rt;
  return rt;
}

// Runs a component hook; an exception escaping it is logged and the frame goes on.
template <class F>
void Hook(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (...) {
    Log::Error("Exception in " + c.TypeName() + "." + hook + " on '" + c.gameObject().Path() +
               "': " + ExceptionMessage(std::current_exception()));
  }
}

constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxPhysicsStepsPerFrame = 10;

}  // namespace

Runtime& Runtime::Get() {
  auto& rt = Instance();
  if (!rt) rt.reset(new Runtime());
  return *rt;
}

void Runtime::Reset() {
  auto& rt = Instance();
  if (rt) {
    rt->tearingDown_ = true;
    rt.reset();
  }
  rt.reset(new Runtime());
}

Runtime::Runtime() {
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("Kept", -1);
}

Runtime::~Runtime() {
  tearingDown_ = true;
  for (auto& e : routines_) {
    if (e->handle) e->handle.destroy();
  }
  routines_.clear();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    for (auto& r : s->roots_) TearDown(*r);
  }
  live_.clear();
  unstarted_.clear();
  active_.reset();
  persistent_.reset();
}

// ---------------------------------------------------------------- scenes

std::vector<SceneEntry>& Runtime::Entries() {
  static std::vector<SceneEntry> entries;
  return entries;
}

void Runtime::RegisterScene(SceneEntry entry) {
  auto& entries_ = Entries();
  for (auto& e : entries_) {
    if (e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

void Runtime::ForgetScenes() { Entries().clear(); }

const SceneEntry* Runtime::FindSceneEntry(const std::string& name) const {
  for (auto& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const SceneEntry* Runtime::FindSceneEntry(int buildIndex) const {
  for (auto& e : Entries()) {
    if (e.buildIndex == buildIndex) return &e;
  }
  return nullptr;
}

std::unique_ptr<Scene> Runtime::BuildScene(const SceneEntry& entry) {
  auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
  Scene* previousBuilding = building_;
  building_ = scene.get();
  ++batchDepth_;
  bool ok = true;
  try {
    if (!entry.file.empty()) {
      std::string path = entry.file[0] == '/' ? entry.file : AssetPath(entry.file);
      LoadSceneFile(*scene, path);
    }
    if (entry.builder) entry.builder(*scene);
  } catch (...) {
    Log::Error("Error in scene '" + entry.name + "': " + ExceptionMessage(std::current_exception()));
    ok = false;
  }
  --batchDepth_;
  building_ = previousBuilding;
  if (!ok) {
    // Discard what was built; its components were never woken.
    std::vector<Ref<Component>> keep;
    for (auto& r : batch_) {
      if (r && r->gameObject().scene_ != scene.get()) keep.push_back(r);
    }
    batch_ = std::move(keep);
    for (auto& r : scene->roots_) r->MarkDeadRecursive();
    return nullptr;
  }
  return scene;
}

void Runtime::SwitchScene(std::unique_ptr<Scene> next, std::string previous) {
  // Components of the new scene were created in a batch; wake them after the swap.
  std::vector<Component*> toWake;
  std::vector<Ref<Component>> rest;
  for (auto& r : batch_) {
    if (!r) continue;
    if (r->gameObject().scene_ == next.get())
      toWake.push_back(r.Get());
    else
      rest.push_back(r);
  }
  batch_ = std::move(rest);

  std::unique_ptr<Scene> old = std::move(active_);
  for (auto& r : old->roots_) TearDown(*r);
  std::erase_if(live_, [](Component* c) { return c->destroyed_; });
  std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
  std::erase_if(destroyQueue_, [&](GameObject* g) { return g->scene_ == old.get(); });
  old.reset();

  active_ = std::move(next);
  levelStart_ = gameTime_;
  Wake(toWake);
  sceneChanged.Raise(previous, *active_);
}

bool Runtime::LoadScene(const std::string& name) {
  const SceneEntry* e = FindSceneEntry(name);
  if (!e) {
    Log::Error("Error in LoadScene: no scene named '" + name + "' is registered");
    return false;
  }
  SceneEntry entry = *e;
  auto scene = BuildScene(entry);
  if (!scene) return false;
  SwitchScene(std::move(scene), active_->name());
  return true;
}

std::shared_ptr<SceneLoad> Runtime::QueueSceneLoad(const std::string& name) {
  auto op = std::make_shared<SceneLoad>();
  op->name = name;
  if (!FindSceneEntry(name)) {
    Log::Error("Error in LoadScene: no scene named '" + name + "' is registered");
    op->failed = true;
    op->done = true;
    return op;
  }
  if (pendingLoad_) {
    pendingLoad_->failed = true;
    pendingLoad_->done = true;
  }
  pendingLoad_ = op;
  // The old scene runs at least one whole frame more (the loading picture gets drawn).
  pendingLoadFrame_ = inStep_ ? frameCount_ : frameCount_ + 1;
  return op;
}

std::shared_ptr<SceneLoad> Runtime::QueueSceneLoad(int buildIndex) {
  const SceneEntry* e = FindSceneEntry(buildIndex);
  if (!e) {
    Log::Error("Error in LoadScene: no scene has build index " + std::to_string(buildIndex));
    auto op = std::make_shared<SceneLoad>();
    op->failed = true;
    op->done = true;
    return op;
  }
  return QueueSceneLoad(e->name);
}

void Runtime::KeepAcrossScenes(GameObject& obj) {
  GameObject* root = &obj.transform.root().gameObject();
  if (root->scene_ == persistent_.get()) return;
  Scene* from = root->scene_;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  persistent_->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  std::function<void(GameObject&)> setScene = [&](GameObject& g) {
    g.scene_ = persistent_.get();
    for (auto* c : g.transform.children()) setScene(c->gameObject());
  };
  setScene(*root);
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(const std::string& name, GameObject* parent) {
  Scene& s = parent ? *parent->scene_ : (building_ ? *building_ : *active_);
  return s.CreateObject(name, parent);
}

GameObject& Runtime::CreateFromTemplate(const Template& t, GameObject* parent) {
  BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &CreateObject(t.name() + "(Clone)", parent);
    t.Build(*root);
  } catch (...) {
    EndBatch();
    throw;
  }
  EndBatch();
  return *root;
}

GameObject& Runtime::CreateFromTemplate(const Template& t, GameObject* parent, const glm::vec3& position,
                                        const glm::quat& rotation) {
  BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &CreateObject(t.name() + "(Clone)", parent);
    t.Build(*root);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
  } catch (...) {
    EndBatch();
    throw;
  }
  EndBatch();
  return *root;
}

void Runtime::Destroy(GameObject& obj, float delay) {
  if (delay > 0.0f) {
    delayed_.push_back({Ref<GameObject>(obj), gameTime_ + delay});
    return;
  }
  if (obj.destroyPending_ || !obj.IsAlive()) return;
  obj.destroyPending_ = true;
  destroyQueue_.push_back(&obj);
}

void Runtime::Destroy(Component& c) {
  if (c.destroyPending_ || !c.IsAlive()) return;
  c.destroyPending_ = true;
  componentDestroyQueue_.push_back(&c);
}

void Runtime::DestroyAtOnce(GameObject& obj) {
  if (!obj.IsAlive()) return;
  DestroyNow(obj);
}

void Runtime::TearDown(GameObject& obj) {
  for (auto& c : obj.components_) {
    if (c->destroyed_) continue;
    if (!tearingDown_) {
      if (c->enabledCalled_) Disable(*c);
      if (c->awoken_) Hook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    c->destroyed_ = true;
  }
  for (auto* child : obj.transform.children()) TearDown(child->gameObject());
  obj.MarkDeadRecursive();
}

void Runtime::DestroyNow(GameObject& obj) {
  TearDown(obj);
  std::erase_if(live_, [](Component* c) { return c->destroyed_; });
  std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
  std::erase_if(destroyQueue_, [](GameObject* g) { return !g->IsAlive(); });
  // Free it: detach from its parent or its scene.
  if (auto* p = obj.transform.parent()) {
    GameObject& parent = p->gameObject();
    std::erase(parent.transform.children_, &obj.transform);
    std::erase_if(parent.ownedChildren_, [&](auto& u) { return u.get() == &obj; });
  } else if (obj.scene_) {
    std::erase_if(obj.scene_->roots_, [&](auto& u) { return u.get() == &obj; });
  }
}

void Runtime::FlushDestroyed() {
  for (std::size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].target) {
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (gameTime_ + kTimeEpsilon >= delayed_[i].at) {
      Destroy(*delayed_[i].target);
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Single components first.
  auto comps = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (Component* c : comps) {
    if (!c->IsAlive()) continue;
    if (c->enabledCalled_) Disable(*c);
    if (c->awoken_) Hook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    c->MarkDead();
  }
  if (!comps.empty()) {
    std::erase_if(live_, [](Component* c) { return c->destroyed_; });
    std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
    for (Component* c : comps) {
      GameObject& g = c->gameObject();
      if (g.IsAlive()) std::erase_if(g.components_, [&](auto& u) { return u.get() == c; });
    }
  }
  // OnDestroy handlers may destroy more objects; keep going until the queue is empty.
  int rounds = 0;
  while (!destroyQueue_.empty() && rounds++ < 16) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    for (GameObject* g : queue) {
      if (!g->IsAlive()) continue;
      TearDown(*g);
      roots.push_back(g);
    }
    std::erase_if(live_, [](Component* c) { return c->destroyed_; });
    std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
    // Free outermost first; a queued child of a freed parent is already gone.
    for (GameObject* g : roots) {
      bool insideAnother = false;
      for (GameObject* other : roots) {
        if (other != g && g->transform.IsChildOf(other->transform)) insideAnother = true;
      }
      if (insideAnother) continue;
      if (auto* p = g->transform.parent()) {
        GameObject& parent = p->gameObject();
        std::erase(parent.transform.children_, &g->transform);
        std::erase_if(parent.ownedChildren_, [&](auto& u) { return u.get() == g; });
      } else if (g->scene_) {
        std::erase_if(g->scene_->roots_, [&](auto& u) { return u.get() == g; });
      }
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void Runtime::ComponentAdded(Component& c) {
  if (batchDepth_ > 0) {
    batch_.emplace_back(c);
    return;
  }
  if (c.gameObject().IsActiveInTree()) Wake({&c});
}

void Runtime::EndBatch() {
  if (batchDepth_ <= 0) return;
  if (--batchDepth_ > 0) return;
  std::vector<Component*> toWake;
  std::vector<Ref<Component>> rest;
  for (auto& r : batch_) {
    if (!r) continue;
    // Components of a scene still being built wait for its switch.
    if (building_ == nullptr || r->gameObject().scene_ != building_)
      toWake.push_back(r.Get());
    else
      rest.push_back(r);
  }
  batch_ = std::move(rest);
  Wake(toWake);
}

void Runtime::Wake(const std::vector<Component*>& batch) {
  std::vector<Ref<Component>> woken;
  for (Component* c : batch) {
    if (!c->IsAlive() || c->awoken_ || c->destroyed_ || !c->gameObject().IsActiveInTree()) continue;
    c->awoken_ = true;
    live_.push_back(c);
    unstarted_.push_back(c);
    woken.emplace_back(*c);
    Hook(*c, "Awake", [&] { c->Awake(); });
  }
  for (auto& r : woken) {
    Component* c = r.Get();
    if (c && c->enabled_ && !c->enabledCalled_ && c->gameObject().IsActiveInTree()) Enable(*c);
  }
}

void Runtime::Enable(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  Hook(c, "OnEnable", [&] { c.OnEnable(); });
}

void Runtime::Disable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Hook(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::ObjectActivated(std::vector<Component*>& comps) {
  std::vector<Component*> toWake;
  for (Component* c : comps) {
    if (!c->awoken_) {
      // Components created inside an open batch wait for it.
      bool batched = std::any_of(batch_.begin(), batch_.end(), [&](const Ref<Component>& r) { return r.Get() == c; });
      if (!batched) toWake.push_back(c);
    } else if (c->enabled_) {
      Enable(*c);
    }
  }
  if (!toWake.empty()) Wake(toWake);
}

void Runtime::ObjectDeactivated(std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (c->enabledCalled_) Disable(*c);
    StopRoutines(*c);
  }
}

void Runtime::RunStarts() {
  if (unstarted_.empty()) return;
  // Held by handle: a Start may destroy another pending component at once (DestroyAtOnce,
  // or a scene it switches), and the handle then reads as absent instead of freed memory.
  std::vector<Ref<Component>> pending(unstarted_.begin(), unstarted_.end());
  unstarted_.clear();
  std::vector<Component*> later;
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.Get();
    if (!c || c->destroyed_) continue;
    if (!c->IsInEffect()) {
      later.push_back(c);
      continue;
    }
    c->started_ = true;
    Hook(*c, "Start", [&] { c->Start(); });
  }
  // Components created by a Start wait for the next frame; disabled ones until enabled.
  later.insert(later.end(), unstarted_.begin(), unstarted_.end());
  unstarted_ = std::move(later);
  std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  if (!owner.IsAlive() || !owner.gameObject().IsActiveInTree()) {
    Log::Error("Routine not started: '" + owner.gameObject().Path() + "' is inactive");
    h.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->handle = h;
  entry->owner = &owner;
  entry->ownerLife = owner.LifeToken();
  entry->running = std::make_shared<bool>(true);
  RoutineHandle handle(entry->running);
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  // Runs at once up to its first wait.
  h.resume();
  if (h.done()) *e.running = false;
  return handle;
}

void Runtime::StopRoutine(const RoutineHandle& h) {
  if (h.running_) *h.running_ = false;
}

void Runtime::StopRoutines(const Component& owner) {
  for (auto& e : routines_) {
    if (e->owner == &owner) *e->running = false;
  }
}

void Runtime::StopRoutinesOf(const GameObject& obj) {
  for (auto& e : routines_) {
    if (e->ownerLife->alive && &e->owner->gameObject() == &obj) *e->running = false;
  }
}

std::size_t Runtime::runningRoutines() const {
  std::size_t n = 0;
  for (auto& e : routines_) n += *e->running ? 1 : 0;
  return n;
}

void Runtime::Resume(RoutineEntry& e) {
  auto& p = e.handle.promise();
  bool ready = false;
  switch (p.kind) {
    case WaitKind::None: ready = true; break;
    case WaitKind::Seconds: ready = (p.realtime ? realTime_ : gameTime_) + kTimeEpsilon >= p.wakeTime; break;
    case WaitKind::Frames: ready = frameCount_ >= static_cast<long long>(p.wakeTime) + p.frames; break;
    case WaitKind::Until: try { ready = p.until();
      } catch (...) {
        Log::Error("Exception in routine condition: " + ExceptionMessage(std::current_exception()));
        *e.running = false;
        return;
      }
      break;
  }
  if (!ready) return;
  p.kind = WaitKind::None;
  e.handle.resume();
  if (e.handle.done()) *e.running = false;
}

void Runtime::RunRoutines() {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (!*e.running) continue;
    if (!e.ownerLife->alive || !e.owner->gameObject().IsActiveInTree()) {
      *e.running = false;
      continue;
    }
    Resume(e);
  }
  for (auto& e : routines_) {
    if (!*e->running && e->handle) {
      e->handle.destroy();
      e->handle = nullptr;
    }
  }
  std::erase_if(routines_, [](auto& e) { return !e->handle; });
}

// ---------------------------------------------------------------- frame

void Runtime::Step(double dt) {
  if (dt < 0) dt = 0;
  ++frameCount_;
  inStep_ = true;
  unscaledDelta_ = static_cast<float>(dt);
  frameTime_ = static_cast<float>(dt * timeScale_);
  gameTime_ += dt * timeScale_;
  realTime_ += dt;

  beforeFrame.Raise();
  MainThreadQueue::Get().RunPending();

  // The hooks' test, read from the component alone (no call, no trip to its object or to a
  // shared block): one cache line per component per frame.
  auto due = [](const Component* c, unsigned skip) {
    return !(c->skipHooks_ & skip) && !c->destroyed_ && c->started_ && c->enabled_ && c->IsAlive() && c->ownerActive_;
  };

  // Physics steps.
  accumulator_ += dt * timeScale_;
  int steps = 0;
  while (accumulator_ + kTimeEpsilon >= fixedDelta_ && steps < kMaxPhysicsStepsPerFrame) {
    inPhysics_ = true;
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (!due(c, Component::kSkipFixedUpdate)) continue;
      Hook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    afterPhysicsStep.Raise(fixedDelta_);
    inPhysics_ = false;
    accumulator_ -= fixedDelta_;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame && accumulator_ > fixedDelta_)
    accumulator_ = 0;  // a long stall: drop the backlog

  RunStarts();
  {
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (!due(c, Component::kSkipUpdate)) continue;
      Hook(*c, "Update", [&] { c->Update(); });
    }
  }
  RunRoutines();

  render.Raise();
  interfaceBegin.Raise();
  {
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (!due(c, Component::kSkipInterface)) continue;
      Hook(*c, "OnInterface", [&] { c->OnInterface(); });
    }
  }
  interfaceEnd.Raise();

  FlushDestroyed();

  if (pendingLoad_ && frameCount_ > pendingLoadFrame_) {
    auto op = std::move(pendingLoad_);
    pendingLoad_.reset();
    const SceneEntry* e = FindSceneEntry(op->name);
    std::unique_ptr<Scene> scene = e ? BuildScene(SceneEntry(*e)) : nullptr;
    if (scene) {
      SwitchScene(std::move(scene), active_->name());
      op->progress = 1.0f;
    } else {
      op->failed = true;
    }
    op->done = true;
  }
  inStep_ = false;
  afterFrame.Raise();
}

// ---------------------------------------------------------------- lookups

void Runtime::ForEachObject(Inactive inactive, const std::function<void(GameObject&)>& fn) {
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    if (!g.IsAlive()) return;
    if (inactive == Inactive::Skip && !g.IsActiveInTree()) return;
    fn(g);
    for (auto* c : g.transform.children()) walk(c->gameObject());
  };
  for (Scene* s : {active_.get(), persistent_.get()}) {
    auto roots = s->roots();
    for (GameObject* r : roots) walk(*r);
  }
}

GameObject* Runtime::FindTagged(const std::string& tag) {
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& g) {
    if (!g.IsAlive() || !g.IsActiveInTree()) return false;
    if (g.tag == tag) {
      found = &g;
      return true;
    }
    for (auto* c : g.transform.children()) {
      if (walk(c->gameObject())) return true;
    }
    return false;
  };
  for (Scene* s : {active_.get(), persistent_.get()}) {
    for (auto& r : s->roots_) {
      if (walk(*r)) return found;
    }
  }
  return nullptr;
}

std::vector<GameObject*> Runtime::FindAllTagged(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachObject(lark::Inactive::Skip, [&](GameObject& g) {
    if (g.tag == tag) out.push_back(&g);
  });
  return out;
}

GameObject* Runtime::Find(const std::string& path, Inactive inactive) {
  auto slash = path.find('/');
  for (Scene* s : {active_.get(), persistent_.get()}) {
    for (auto& r : s->roots_) {
      if (!r->IsAlive()) continue;
      if (slash == std::string::npos) {
        if (r->name == path && (inactive == Inactive::Include || r->IsActiveInTree())) return r.get();
      } else if (r->name == path.substr(0, slash)) {
        Transform* t = r->transform.Find(std::string_view(path).substr(slash + 1));
        if (t && (inactive == Inactive::Include || t->gameObject().IsActiveInTree())) return &t->gameObject();
      }
    }
  }
  if (slash != std::string::npos) return nullptr;
  GameObject* found = nullptr;
  ForEachObject(inactive, [&](GameObject& g) {
    if (!found && g.name == path) found = &g;
  });
  return found;
}

}  // namespace lark

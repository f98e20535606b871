/*
 * Owns the tree of game objects, drives every component's hooks and the subsystems through a fixed
 * order of phases each frame, and defers destruction to the frame's end. Objects belong to their
 * parent or to the root list, while a flat registry of plain component pointers serves the
 * per-frame walks. Components enter through the start queue, get their Start before the next fixed
 * steps or updates, and leave when teardown empties their registry slot. Those slots are closed up
 * only in the end-of-frame flush, because hooks may destroy things while a walk is in progress.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/HookCall.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Bounds a flush whose teardown hooks keep asking for more destroys; requests left over stay
// queued for the next flush.
constexpr int kMaxDestroyPasses = 64;
}  // namespace

// The initialiser list saves the engine current until now before the body replaces it, so engines
// can nest and the inner one's destructor gives the outer one back.
Engine::Engine()
    : clock_(std::make_unique<SystemWallClock>()), random_(std::make_unique<SeededRandom>()), previous_(g_current) {
  g_current = this;
  Log::SetFrame(0);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Tear the whole scene down with its hooks, then free the routines nobody owns any more.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  scheduler_.Shutdown();
  // Owned subsystems go last, newest first: the teardown hooks above may still have used them.
  while (!ownedSubsystems_.empty()) {
    // Taken off the phase list before it is freed, so that list keeps no pointer to it.
    RemoveSubsystem(ownedSubsystems_.back().get());
    ownedSubsystems_.pop_back();
  }
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  if (g_current == nullptr) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(std::move(object));
  else roots_.push_back(std::move(object));
  raw->RefreshHierarchy();
  return raw;
}

// Only marks and queues: the object keeps running its hooks until the flush. The flag makes a
// second request do nothing, and the queue holds a handle because the object may be gone by then.
void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (component == nullptr || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object != nullptr) DestroyNow(object);
}

void Engine::KeepAcrossLoads(GameObject* object) {
  if (object == nullptr) return;
  // UnloadScene tests the keep flag on roots only, so a child has to become a root to survive.
  if (object->parent_ != nullptr) object->SetParent(nullptr, true);
  object->keepAcrossLoads_ = true;
}

void Engine::UnloadScene() {
  // Collected first, since destroying changes the root list, and as handles, since one root's
  // hooks may destroy another.
  std::vector<Handle<GameObject>> doomed;
  for (const auto& root : roots_)
    if (!root->keepAcrossLoads_) doomed.emplace_back(root.get());
  for (auto& handle : doomed)
    if (GameObject* object = handle.Get()) DestroyNow(object);
}

// Depth first, parents before children. Pushing in reverse makes the first sibling pop first:
// roots A (children B, C) and D are visited A, B, C, D. The first match wins, inactive objects
// included; null when there is none.
GameObject* Engine::FindObject(std::string_view name) const {
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o->name_ == name) return const_cast<GameObject*>(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void Engine::RegisterComponent(Component* component) {
  component->registryIndex_ = components_.size();
  components_.push_back(component);
}

void Engine::UnregisterComponent(Component* component) {
  if (component->registryIndex_ < components_.size() && components_[component->registryIndex_] == component) {
    // Emptied, not erased, so a walk in progress keeps its indices.
    components_[component->registryIndex_] = nullptr;
    ++freeSlots_;
  }
}

void Engine::QueueStart(Component* component) {
  if (component->startQueued_) return;
  component->startQueued_ = true;
  startQueue_.emplace_back(component);
}

void Engine::RunPendingStarts() {
  // Starts may enable further components; they start in the same pass.
  while (!startQueue_.empty()) {
    std::vector<Handle<Component>> queue;
    queue.swap(startQueue_);
    for (auto& handle : queue) {
      Component* c = handle.Get();
      if (c == nullptr) continue;
      // Cleared before the checks, so a component disabled before its Start can be queued again
      // when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      CallHook(*c, "Start", [c] { c->Start(); });
    }
  }
}

template <typename Hook>
void Engine::ForEachLiveComponent(Hook hook) {
  // Components added during the walk wait for the next frame.
  const std::size_t count = components_.size();
  // Walks by index because a hook may add components and make the vector reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_) hook(c);
  }
}

void Engine::RunFrame(double deltaSeconds) {
  ++time_.frame_;
  Log::SetFrame(time_.frame_);
  scheduler_.BeginFrame(time_.frame_);

  // Time is kept in whole microseconds, so sums do not drift. A delta of 0.02 at time scale 0.5
  // gives 20000 unscaled and 10000 scaled; a negative delta counts as zero.
  const auto rawMicros = static_cast<std::int64_t>(std::llround(std::max(0.0, deltaSeconds) * 1e6));
  const std::int64_t unscaled = std::min(rawMicros, Time::kMaxFrameMicros);
  const auto scaled = static_cast<std::int64_t>(std::llround(static_cast<double>(unscaled) * time_.timeScale_));
  time_.unscaledDeltaMicros_ = unscaled;
  time_.scaledDeltaMicros_ = scaled;
  time_.unscaledTotalMicros_ += unscaled;
  time_.scaledTotalMicros_ += scaled;

  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnInput();

  RunPendingStarts();
  fixedAccumulatorMicros_ += scaled;
  // Two and a half steps' worth of scaled time runs two steps and carries the half over. At time
  // scale 0 nothing accumulates, yet Update still runs.
  while (fixedAccumulatorMicros_ >= Time::kFixedStepMicros) {
    fixedAccumulatorMicros_ -= Time::kFixedStepMicros;
    ForEachLiveComponent([](Component* c) { CallHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnFixedStep(time_.FixedDeltaTime());
  }

  // Catches components enabled during the fixed steps, so their Start precedes their first Update.
  RunPendingStarts();
  ForEachLiveComponent([](Component* c) { CallHook(*c, "Update", [c] { c->Update(); }); });
  mainThread_.Drain();
  scheduler_.Tick(time_.frame_, scaled, unscaled);

  ForEachLiveComponent([](Component* c) { CallHook(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnLateUpdate();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnRender();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnEndOfFrame();

  FlushDestroys();
}

void Engine::SetApplicationFocus(bool hasFocus) {
  ForEachLiveComponent(
      [hasFocus](Component* c) { CallHook(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); }); });
}

void Engine::SetApplicationPause(bool paused) {
  ForEachLiveComponent(
      [paused](Component* c) { CallHook(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); }); });
  // A paused game may be ended without another frame: what the hooks saved must reach the disk.
  if (paused && preferences_ != nullptr) preferences_->Flush();
}

// A repeated add is ignored; listed twice, a subsystem would run each phase twice.
void Engine::AddSubsystem(EngineSubsystem* subsystem) {
  if (std::find(subsystems_.begin(), subsystems_.end(), subsystem) == subsystems_.end())
    subsystems_.push_back(subsystem);
}

void Engine::RemoveSubsystem(EngineSubsystem* subsystem) { std::erase(subsystems_, subsystem); }

void Engine::FlushDestroys() {
  // Teardown hooks may ask for more destroys; they are carried out in the same flush.
  for (int pass = 0; pass < kMaxDestroyPasses && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<Handle<Component>> components;
    components.swap(destroyComponents_);
    for (auto& handle : components) {
      Component* c = handle.Get();
      if (c == nullptr || c->destroyed_) continue;
      TearDownComponent(c);
      auto& owned = c->owner_->components_;
      std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& handle : objects)
      if (GameObject* o = handle.Get()) DestroyNow(o);
  }
  // No frame walk is running by now, so the registry can close its gaps. Indices are renumbered
  // because unregistering relies on them: in A, empty, B, the last moves from 2 to 1.
  if (freeSlots_ > 0) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    freeSlots_ = 0;
  }
}

// A component that is not live gets no OnDisable, and one that never awoke gets no OnDestroy. The
// caller frees it.
void Engine::TearDownComponent(Component* c) {
  if (c->live_) {
    c->live_ = false;
    CallHook(*c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
  c->destroyed_ = true;
  UnregisterComponent(c);
}

// Runs hooks from the parent down and frees nothing itself. Marking the object first turns a
// Destroy call from its own hooks into a no-op.
void Engine::TearDownTree(GameObject* object) {
  object->destroyRequested_ = true;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (!c->destroyed_) TearDownComponent(c);
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) TearDownTree(object->children_[i].get());
}

void Engine::DestroyNow(GameObject* object) {
  Handle<GameObject> handle(object);
  TearDownTree(object);
  // A teardown hook may have destroyed or moved the object; free it only if it is still there.
  if (GameObject* o = handle.Get()) {
    std::unique_ptr<GameObject> owned = o->DetachFromParent();
    owned.reset();
  }
}

}  // namespace engine

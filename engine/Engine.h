#pragma once
// The frame loop and the scene it runs.
//
// One frame: input, the fixed steps owed by the accumulated scaled time (each: FixedUpdate hooks,
// then the subsystems' fixed step, where physics steps and delivers contacts), the Update hooks,
// the main-thread queue, the waiting routines, the LateUpdate hooks, the subsystems' late phase
// (tweens), rendering, and last the destroys requested during the frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"

namespace engine {

class PreferenceStore;

// A piece of the engine that takes part in the frame: physics, input, tweens, rendering.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(double /*stepSeconds*/) {}
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  // Just before the end-of-frame destroys are carried out.
  virtual void OnEndOfFrame() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Current();
  static Engine* TryCurrent();

  // --- Scene ---
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Takes effect at the end of the frame; recursive; calling it again does nothing.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys the object and its subtree now, not at the end of the frame. Components that never
  // woke get no hooks, so this is the way to discard a tree that was built inactive and never shown
  // (a template that failed to load); everywhere else, use Destroy.
  void DestroyImmediate(GameObject* object);
  // Keeps a root object (and its subtree) when the scene is unloaded.
  void KeepAcrossLoads(GameObject* object);
  // Destroys every root object not kept across loads, at once, with their teardown hooks.
  void UnloadScene();
  std::size_t RootCount() const { return roots_.size(); }
  GameObject* Root(std::size_t index) const { return roots_[index].get(); }
  // The first object with that name, depth first from the roots (inactive ones included).
  GameObject* FindObject(std::string_view name) const;
  // Every live component of a type, in the order they were added.
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c != nullptr && !c->destroyed_ && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // --- Frame ---
  // Runs one frame of deltaSeconds of real time.
  void RunFrame(double deltaSeconds);
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  // Frames per second the window loop aims for; 0 means uncapped. Headless runs ignore it.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int TargetFrameRate() const { return targetFrameRate_; }

  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);

  // Subsystems are owned by the caller and must outlive the engine or be removed.
  void AddSubsystem(EngineSubsystem* subsystem);
  void RemoveSubsystem(EngineSubsystem* subsystem);
  // Adds a subsystem that the engine owns; it lives until the scene and the routines are gone.
  template <typename T>
  T& AdoptSubsystem(std::unique_ptr<T> subsystem) {
    T& raw = *subsystem;
    ownedSubsystems_.push_back(std::move(subsystem));
    AddSubsystem(&raw);
    return raw;
  }
  // The first added subsystem of a type, or null: how layers find the input or render subsystem.
  template <typename T>
  T* FindSubsystem() const {
    for (EngineSubsystem* s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // --- Services ---
  WallClock& Clock() { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
  Random& Rng() { return *random_; }
  void SetRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
  // The preference store; null until the application sets one.
  PreferenceStore* Preferences() const { return preferences_; }
  void SetPreferences(PreferenceStore* store) { preferences_ = store; }
  // The folder the game keeps its own files in (record pictures); empty when the run has none.
  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

 private:
  friend class GameObject;
  friend class Component;

  void RegisterComponent(Component* component);
  void UnregisterComponent(Component* component);
  void QueueStart(Component* component);
  void RunPendingStarts();
  void FlushDestroys();
  void DestroyNow(GameObject* object);
  void TearDownComponent(Component* component);
  void TearDownTree(GameObject* object);
  template <typename Hook>
  void ForEachLiveComponent(Hook hook);

  Time time_;
  Scheduler scheduler_;
  MainThreadQueue mainThread_;
  std::int64_t fixedAccumulatorMicros_ = 0;
  int targetFrameRate_ = 0;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // registry in creation order; null slots are compacted
  std::size_t freeSlots_ = 0;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<EngineSubsystem*> subsystems_;
  std::vector<std::unique_ptr<EngineSubsystem>> ownedSubsystems_;

  std::unique_ptr<WallClock> clock_;
  std::unique_ptr<Random> random_;
  PreferenceStore* preferences_ = nullptr;
  std::filesystem::path dataFolder_;
  Engine* previous_ = nullptr;
  bool shuttingDown_ = false;
};

}  // namespace engine

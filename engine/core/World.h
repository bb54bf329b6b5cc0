#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/HookList.h"
#include "engine/core/HookLists.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Component;
class SceneObject;

// Everything one running game owns: scenes, assets, the clock, the routine scheduler, the
// frame systems, the main-thread queue and the destroy queue. One World is current at a time:
// the constructor makes it current, the destructor clears it (tests make one per test).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current World, or nullptr.
  static World* Current() { return current_; }
  // The current World; InvalidOperationError without one.
  static World& Get();

  // Numbers the Worlds of this process from 1, in creation order: state kept per process can
  // tell whether it belongs to the running World.
  std::uint64_t serial() const { return serial_; }

  // Advances one frame that took `realDt` seconds of real time.
  void Step(float realDt);

  SceneManager& scenes() { return scenes_; }
  Assets& assets() { return assets_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }

  // Takes part in the frame from the next phase on; systems run in the order they were added.
  IFrameSystem& AddSystem(std::unique_ptr<IFrameSystem> system);
  template <class T, class... A>
  T& EmplaceSystem(A&&... args);
  void RemoveSystem(IFrameSystem& system);
  template <class T>
  T* FindSystem() const;
  // The World's system of type T, made (with no arguments) on first use. Facilities reach
  // their system this way, so a World takes part only in what its content uses.
  template <class T>
  T& GetOrAddSystem();

  // Queues work for the main thread; it runs in the frame-step phase of the next frame that
  // reaches it. Safe from any thread.
  void Post(std::function<void()> work);

  // Focus and pause changes of the application; their hooks run in the next input phase.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }

  // Queues an object for the end of this frame; see Destroy.
  void QueueDestroy(Object& object);

  // Called around anything that runs hooks; the buried objects are freed when the outermost
  // scope ends.
  class HookScope {
   public:
    explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    World& world_;
  };

 private:
  friend class Component;
  friend class Lifecycle;

  // The hook lists of the component types' overridden hooks, in creation order.
  void Register(Component& component);
  void Unregister(Component& component);
  void MarkStarted(Component& component);
  // Marks the component in the step lists: live and started.
  void UpdateRunning(const Component& component);
  // Keeps objects torn down during a pass until no pass can still be inside them.
  void Bury(std::unique_ptr<Object> object);

  using List = HookLists::Id;
  using enum HookLists::Id;

  // The frame's phases, in frame order.
  void StartPending();
  void RunFixedSteps();
  void DrainMainThreadQueue();
  void RunDestroyQueue();
  void ApplyFocusAndPause();
  // Runs `hook` with the new value on the live components of `list` when `wanted` differs.
  void NotifyChange(bool& current, bool wanted, List list, void (Component::*hook)(bool));
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  template <class Fn>
  void RunHook(List list, Fn&& fn);
  void SweepSystems();
  void FreeBuried();

  static inline World* current_ = nullptr;
  static inline std::uint64_t lastSerial_ = 0;

  std::uint64_t serial_ = ++lastSerial_;

  Clock clock_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<IFrameSystem>> systems_;
  std::vector<std::unique_ptr<IFrameSystem>> buriedSystems_;  // removed during a pass
  bool systemHoles_ = false;
  std::array<HookList, kCount> lists_{HookList(kStart), HookList(kFixed), HookList(kFrame),
                                      HookList(kLate),  HookList(kGui),   HookList(kFocus),
                                      HookList(kPause)};
  static constexpr std::size_t kPostedWorkRoom = 64;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroying_;
  std::vector<std::unique_ptr<Object>> buried_;
  int hookDepth_ = 0;
  bool focused_ = true;
  bool paused_ = false;
  bool wantFocused_ = true;
  bool wantPaused_ = false;
  Assets assets_;
  SceneManager scenes_;
};

template <class T, class... A>
T& World::EmplaceSystem(A&&... args) {
  return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* World::FindSystem() const {
  for (const auto& system : systems_) {
    if (auto* match = dynamic_cast<T*>(system.get())) return match;
  }
  return nullptr;
}

template <class T>
T& World::GetOrAddSystem() {
  if (T* found = FindSystem<T>()) return *found;
  return EmplaceSystem<T>();
}

}  // namespace engine

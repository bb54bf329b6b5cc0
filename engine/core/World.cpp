#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

template <class Fn>
void GuardedWork(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    Log::Exception(error);
  } catch (...) {
    Log::Error("Queued work raised an error that is not a std::exception");
  }
}

}  // namespace

World::World() : routines_(clock_), scenes_(*this) {
  if (current_ != nullptr) throw InvalidOperationError("another World is already running");
  current_ = this;
  // Room for a busy frame's posted work; the two lists swap, so both keep it.
  posted_.reserve(kPostedWorkRoom);
  running_.reserve(kPostedWorkRoom);
}

World::~World() {
  {
    HookScope scope(*this);
    scenes_.UnloadAll();
  }
  assets_.Clear();
  FreeBuried();
  systems_.clear();
  current_ = nullptr;
}

World& World::Get() {
  if (current_ == nullptr) throw InvalidOperationError("no World is running");
  return *current_;
}

World::HookScope::~HookScope() {
  if (--world_.hookDepth_ == 0) world_.FreeBuried();
}

void World::Step(float realDt) {
  // Objects torn down during the frame are freed when it ends, so no pass below is left
  // inside a freed object.
  HookScope scope(*this);
  // 1. The clock first: every later phase reads this frame's times.
  clock_.Advance(realDt);
  // 2. Input, focus and pause settle before any behaviour looks at them.
  ForEachSystem([](IFrameSystem& system) { system.OnInput(); });
  ApplyFocusAndPause();
  // 3. Start comes before a component's first step of any kind, fixed steps included.
  StartPending();
  // 4. Fixed steps consume the scaled time in 0.02 s slices; physics and triggers follow each
  //    slice's hooks, and routines waiting for the step see the results.
  RunFixedSteps();
  // 5. UI events go out after physics, so clicks see this frame's world.
  ForEachSystem([](IFrameSystem& system) { system.OnEvents(); });
  // 6. Work handed over from other threads runs before the frame steps that may wait for it;
  //    value observations read what the frame steps changed.
  DrainMainThreadQueue();
  RunHook(kFrame, [](Component& component) { component.OnFrameStep(); });
  ForEachSystem([](IFrameSystem& system) { system.OnAfterFrameStep(); });
  // 7. Tweens advance after the frame steps, including tweens those steps just created.
  ForEachSystem([](IFrameSystem& system) { system.OnTweens(); });
  // 8. Routines run after tweens, so a routine waiting on a tween resumes in the frame it ends.
  routines_.RunFrame();
  // 9. Late steps see every position of this frame; cameras follow the final positions.
  RunHook(kLate, [](Component& component) { component.OnLateStep(); });
  ForEachSystem([](IFrameSystem& system) { system.OnAfterLateStep(); });
  // 10. Scenes load and activate once the frame's behaviour is done; layout settles before
  //     drawing, and the GUI pass draws on top.
  scenes_.Update();
  ForEachSystem([](IFrameSystem& system) { system.OnLayout(); });
  ForEachSystem([](IFrameSystem& system) { system.OnRender(); });
  RunHook(kGui, [](Component& component) { component.OnGui(); });
  // 11. End-of-frame routines see the finished frame (screen read-backs).
  routines_.RunEndOfFrame();
  // 12. Destroyed objects go last, so everything above could still use them this frame.
  RunDestroyQueue();
  // Systems removed during the frame left holes so the passes above kept their place; the
  // holes close once no pass is running.
  SweepSystems();
}

template <class Fn>
void World::RunHook(List list, Fn&& fn) {
  lists_[list].ForEachRunning(
      [&](Component& component) { Lifecycle::Guarded(component, [&] { fn(component); }); });
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  const std::size_t end = systems_.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (IFrameSystem* system = systems_[i].get()) GuardedWork([&] { fn(*system); });
  }
}

void World::ApplyFocusAndPause() {
  NotifyChange(focused_, wantFocused_, kFocus, &Component::OnApplicationFocus);
  NotifyChange(paused_, wantPaused_, kPause, &Component::OnApplicationPause);
}

void World::NotifyChange(bool& current, bool wanted, List list, void (Component::*hook)(bool)) {
  if (wanted == current) return;
  current = wanted;
  lists_[list].ForEach([&](Component& component) {
    if (component.live_) Lifecycle::Guarded(component, [&] { (component.*hook)(wanted); });
  });
}

void World::StartPending() {
  lists_[kStart].ForEach([&](Component& component) {
    if (!component.live_ || component.started_) return;
    MarkStarted(component);
    Lifecycle::Guarded(component, [&] { component.OnStart(); });
  });
}

void World::RunFixedSteps() {
  while (clock_.TakeFixedStep()) {
    clock_.SetInFixedStep(true);
    RunHook(kFixed, [](Component& component) { component.OnFixedStep(); });
    ForEachSystem([](IFrameSystem& system) { system.OnFixedStep(); });
    routines_.RunFixedStep();
    clock_.SetInFixedStep(false);
  }
}

void World::DrainMainThreadQueue() {
  {
    std::lock_guard lock(postMutex_);
    running_.swap(posted_);
  }
  for (auto& work : running_) GuardedWork(work);
  running_.clear();
}

void World::RunDestroyQueue() {
  while (!destroyQueue_.empty()) {
    destroying_.swap(destroyQueue_);
    for (const Ref<Object>& object : destroying_) {
      if (Object* alive = object.get()) GuardedWork([&] { DestroyNow(*alive); });
    }
    destroying_.clear();
  }
}

IFrameSystem& World::AddSystem(std::unique_ptr<IFrameSystem> system) {
  if (!system) throw ArgumentError("AddSystem needs a system");
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void World::RemoveSystem(IFrameSystem& system) {
  for (auto& owned : systems_) {
    if (owned.get() == &system) {
      buriedSystems_.push_back(std::move(owned));
      systemHoles_ = true;
    }
  }
  if (hookDepth_ == 0) SweepSystems();
}

void World::SweepSystems() {
  if (!systemHoles_) return;
  std::erase(systems_, nullptr);
  buriedSystems_.clear();
  systemHoles_ = false;
}

void World::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(work));
}

void World::SetFocus(bool focused) {
  wantFocused_ = focused;
}

void World::SetPaused(bool paused) {
  wantPaused_ = paused;
}

void World::QueueDestroy(Object& object) {
  destroyQueue_.emplace_back(&object);
}

void World::Register(Component& component) {
  component.world_ = this;
  lists_[kStart].Add(component);
  const std::uint32_t hooks = component.overriddenHooks();
  if (hooks & kHookFixedStep) lists_[kFixed].Add(component);
  if (hooks & kHookFrameStep) lists_[kFrame].Add(component);
  if (hooks & kHookLateStep) lists_[kLate].Add(component);
  if (hooks & kHookGui) lists_[kGui].Add(component);
  if (hooks & kHookFocus) lists_[kFocus].Add(component);
  if (hooks & kHookPause) lists_[kPause].Add(component);
}

void World::Unregister(Component& component) {
  for (HookList& list : lists_) list.Remove(component);
  component.world_ = nullptr;
}

void World::MarkStarted(Component& component) {
  component.started_ = true;
  lists_[kStart].Remove(component);
  UpdateRunning(component);
}

void World::UpdateRunning(const Component& component) {
  const bool running = component.live_ && component.started_;
  for (List list : {kFixed, kFrame, kLate, kGui}) lists_[list].SetRunning(component, running);
}

void World::Bury(std::unique_ptr<Object> object) {
  if (!object) return;
  if (hookDepth_ == 0) return;  // nothing can be running inside it: free it now
  buried_.push_back(std::move(object));
}

// Destructors may bury more, into the emptied list; the list's room is kept for the next frame.
void World::FreeBuried() {
  while (!buried_.empty()) {
    std::vector<std::unique_ptr<Object>> batch;
    batch.swap(buried_);
    batch.clear();
    if (buried_.empty()) buried_.swap(batch);
  }
}

}  // namespace engine

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

class Host : public engine::Component {};

engine::Enumerator WaitForever() {
  for (;;) co_yield nullptr;
}

// Makes `count` objects (roots, or children of one parent), each hosting a routine (or none)
// that waits every frame, then measures the frame that destroys them all. The counter is the
// time per object: it stays flat as the count grows when stopping a host's routines and taking
// an object out of its owner's list cost only what that object has.
void DestroyInOneFrame(benchmark::State& state, bool withRoutines, bool underOneParent) {
  engine::World world;
  engine::Transform* parent =
      underOneParent ? &engine::SceneObject::Create("parent").transform() : nullptr;
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<engine::SceneObject*> objects;
  objects.reserve(count);
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    for (std::size_t i = 0; i < count; ++i) {
      engine::SceneObject& object = engine::SceneObject::Create("host");
      if (parent != nullptr) object.transform().SetParent(parent, false);
      Host& host = object.AddComponent<Host>();
      if (withRoutines) host.StartRoutine(WaitForever());
      objects.push_back(&object);
    }
    world.Step(kFrameTime);  // the routines settle in their queue
    state.ResumeTiming();
    for (engine::SceneObject* object : objects) engine::Destroy(*object);
    world.Step(kFrameTime);
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DestroyWithRoutines(benchmark::State& state) {
  DestroyInOneFrame(state, true, false);
}
BENCHMARK(BM_DestroyWithRoutines)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same frame without routines: what destroying costs apart from them.
void BM_DestroyWithoutRoutines(benchmark::State& state) {
  DestroyInOneFrame(state, false, false);
}
BENCHMARK(BM_DestroyWithoutRoutines)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same objects as the children of one parent, which stays.
void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
  DestroyInOneFrame(state, false, true);
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

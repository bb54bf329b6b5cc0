/*
 * Times two moving props, groups of hopping pieces that trace a runner and a flower whose pieces
 * fly off on contact, in small worlds built in code rather than loaded from content. Each
 * benchmark makes its own world first, since the helpers create their objects and runners in it,
 * then steps it at a fixed 60 frames per second. Allocations are read as differences of one
 * running counter, so whatever happens before the first reading stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Curve.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/FlowerPart.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "game/RegisterTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// A world with the game's types, quiet below errors (singletons announce themselves).
struct BenchWorld {
  BenchWorld() {
    game::RegisterTypes(engine::TypeRegistry::Global());
    engine::Random::Seed(7);
    engine::Log::SetLevel(engine::LogLevel::Error);
  }
  ~BenchWorld() { engine::Log::SetLevel(level); }
  // Initialised before the constructor body lowers the logging, so it holds the caller's level for
  // the destructor to put back.
  engine::LogLevel level = engine::Log::Level();
  engine::World world;
};

// The object stays inactive while its collider, view and animator are wired up, so the runner is
// first activated with its view list and root already filled.
game::Player& MakeRunner(float x) {
  engine::SceneObject& object = engine::SceneObject::Create("Runner");
  object.SetTag("Player");
  object.transform().SetPosition({x, 0, 0});
  object.SetActive(false);
  object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  auto& runner = object.AddComponent<game::Player>();
  engine::SceneObject& view = engine::SceneObject::Create("Nose");
  view.transform().SetParent(&object.transform(), false);
  view.AddComponent<engine::Animator>();
  runner.characterView.emplace_back(view);
  runner.characterViewRoot = view.transform();
  object.SetActive(true);
  return runner;
}

game::Poops& MakeGroup(game::Player& runner) {
  engine::SceneObject& object = engine::SceneObject::Create("Poops");
  object.SetActive(false);
  auto& poops = object.AddComponent<game::Poops>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& piece = engine::SceneObject::Create("Poop");
    piece.transform().SetParent(&object.transform(), false);
    poops.poop.emplace_back(piece.transform());
  }
  poops.jumpCurve = engine::Curve::Linear(0, 1, 1, 0);
  poops.traceWaveCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  object.SetActive(true);
  // The target and the first jump are set only after activation, once the pieces and both curves
  // are in place.
  poops.target = &runner;
  poops.RandomJump(true);
  return poops;
}

// `range(0)` hopping groups, each following its own moving runner; one frame per iteration.
// "allocs/frame" counts heap allocations in the timed frames: a piece's first hop makes its
// tween, later hops restart it.
void BM_PoopsTraceAndHops(benchmark::State& state) {
  BenchWorld w;
  std::vector<game::Player*> runners;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    runners.push_back(&MakeRunner(static_cast<float>(i)));
    MakeGroup(*runners.back());
  }
  // 1200 frames are 20 simulated seconds; without them the tweens made by first hops would count
  // as allocations of the timed frames.
  for (int frame = 0; frame < 1200; ++frame) w.world.Step(kFrameTime);  // every piece hopped
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (game::Player* runner : runners) {
      // 0.1 a frame is 6 units per simulated second, which keeps every target moving ahead of its
      // group.
      runner->transform().Translate({0, 0, 0.1f}, engine::Space::World);
    }
    w.world.Step(kFrameTime);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  // An item is one group for one frame: with 64 groups, each iteration adds 64.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoopsTraceAndHops)->Arg(2)->Arg(64);

// One iteration: a runner sniffs a flower of `range(0)` pieces, then the frames of the whole
// flight. "allocs/flight frame" counts allocations in those frames, after the contact that
// schedules the flight.
void BM_FlowerFlight(benchmark::State& state) {
  BenchWorld w;
  game::Player& runner = MakeRunner(0);
  engine::SceneObject& flower = engine::SceneObject::Create("Flower");
  auto& part = flower.AddComponent<game::FlowerPart>();
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    engine::SceneObject& piece = engine::SceneObject::Create("Petal");
    part.singlePart.emplace_back(&piece.AddComponent<engine::MeshRenderer>());
  }
  auto& contact = *runner.GetComponent<engine::BoxCollider>();
  // The last piece's stagger plus 0.3 s, turned into frames and cut to a whole number; the 0.3 s
  // alone is about 18 frames.
  const int flightFrames = static_cast<int>(
      (static_cast<float>(state.range(0)) * game::FlowerPart::kFlightStagger + 0.3f) / kFrameTime);
  w.world.Step(kFrameTime);
  std::uint64_t inFlight = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Called directly instead of through physics, so each iteration starts a flight at a known
    // point. It comes before the counter is read: its time is measured, its allocations are not.
    part.OnTriggerEnter(contact);
    const std::uint64_t before = bench::AllocationCount();
    for (int frame = 0; frame < flightFrames; ++frame) w.world.Step(kFrameTime);
    inFlight += bench::AllocationCount() - before;
    frames += flightFrames;
  }
  state.counters["allocs/flight frame"] =
      static_cast<double>(inFlight) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlowerFlight)->Arg(3)->Arg(12);

}  // namespace

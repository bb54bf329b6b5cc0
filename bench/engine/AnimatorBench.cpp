/*
 * Measures the time and heap allocations of a world step while many animators play the same
 * looping clip. The clip and its controller are built once and handed to the world's assets, and
 * every runner's Animator is given that one controller. One step runs before the allocation count
 * is first read, so what only the first frame does stays out of both figures.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

engine::AnimatorController& RunController(engine::World& world) {
  auto clip = engine::MakeObject<engine::AnimationClip>("Run");
  clip->SetLength(0.5f);
  clip->SetLoop(true);
  using P = engine::ClipProperty;
  // Three properties on two child paths make the six curves. Each goes from 0 to 1 at 0.25 s and
  // back to 0 at 0.5 s, which is the clip's length, so the loop joins without a jump.
  for (P property : {P::LocalPositionY, P::LocalEulerX, P::LocalScaleY}) {
    for (const char* path : {"Body", "Body/Arm"}) {
      clip->AddChannel(path, property, engine::Curve({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}}));
    }
  }
  // The move empties `clip`, so from here on the clip is reached through the reference that Add
  // returns.
  auto& run = static_cast<engine::AnimationClip&>(world.assets().Add("Run", std::move(clip)));
  auto controller = engine::MakeObject<engine::AnimatorController>();
  controller->SetLayers(
      {{"Base", {{"Running", engine::Ref<engine::AnimationClip>(run)}}, "Running", {}}});
  return static_cast<engine::AnimatorController&>(
      world.assets().Add("Controller", std::move(controller)));
}

// `range(0)` runners, each playing a looping clip of six curves on two children, advanced one
// frame per iteration; "allocs/frame" counts heap allocations in the timed frames.
void BM_AnimatorAdvance(benchmark::State& state) {
  engine::World world;
  engine::AnimatorController& controller = RunController(world);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    engine::SceneObject& runner = engine::SceneObject::Create("Runner");
    engine::SceneObject& body = runner.AddChild(std::make_unique<engine::SceneObject>("Body"));
    body.AddChild(std::make_unique<engine::SceneObject>("Arm"));
    runner.AddComponent<engine::Animator>().SetController(controller);
  }
  world.Step(kFrameTime);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Step(kFrameTime);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AnimatorAdvance)->Arg(100);

}  // namespace

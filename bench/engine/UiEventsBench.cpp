/*
 * Measures a world step that has one mouse move and one touch event to handle over a grid of
 * buttons. The grid is built and stepped once, then each iteration queues its two events and steps
 * the world. Allocations per frame and total clicks come out as counters.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::InputEvent;

engine::RectTransform& MakeRect(const char* name, engine::RectTransform* parent) {
  auto& rect = engine::SceneObject::Create(name).AddComponent<engine::RectTransform>();
  if (parent != nullptr) rect.SetParent(parent, false);
  return rect;
}

// A grid of `count` buttons on the 540 x 960 headless screen; each frame the mouse moves to
// the next button and a finger taps another, so enter, exit, down, up and click all run.
void BM_UiEventsFrame(benchmark::State& state) {
  engine::World world;
  engine::RectTransform& root = MakeRect("Canvas", nullptr);
  root.sceneObject().AddComponent<engine::Canvas>();
  root.sceneObject().AddComponent<engine::GraphicHitTester>();
  const auto count = static_cast<int>(state.range(0));
  const int columns = 10;
  const float cell = 1080.0f / columns;
  int clicks = 0;
  for (int i = 0; i < count; ++i) {
    engine::RectTransform& rect = MakeRect("Button", &root);
    rect.SetSizeDelta({cell * 0.9f, cell * 0.9f});
    // Columns 0 to 9 become -4.5 to 4.5 cells, which centres the grid across; 9.5 does the same
    // for the 20 rows of the registered count, 200. Button 55 sits at (54, -486).
    rect.SetAnchoredPosition({(static_cast<float>(i % columns) - 4.5f) * cell,
                              (static_cast<float>(i / columns) - 9.5f) * cell});
    rect.sceneObject().AddComponent<engine::Graphic>();
    rect.sceneObject().AddComponent<engine::Button>().onClick().AddListener([&] { ++clicks; });
  }
  engine::Input& input = engine::Input::Of(world);
  engine::EventSystem::Of(world);
  world.Step(0.016f);
  // Screen pixels of button i's centre (one reference unit is half a pixel).
  auto centre = [&](int i) {
    // This must mirror the placement formula above, or the events miss their buttons. Button 55 is
    // at x = 270 + 0.5 * 54 = 297 and y = 480 - 4.5 * 54 = 237.
    return engine::Vector2{270.0f + (static_cast<float>(i % columns) - 4.5f) * cell * 0.5f,
                           480.0f + (static_cast<float>(i / columns) - 9.5f) * cell * 0.5f};
  };
  int frame = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const int target = frame % count;
    input.Queue({InputEvent::Kind::PointerMove, engine::kMousePointerId, centre(target)});
    const bool press = frame % 2 == 0;
    // An even frame presses and the odd one after it releases at the same spot, because `frame /
    // 2` is equal for both: frames 2 and 3 use button 7, frames 4 and 5 button 14. With 200
    // buttons, steps of 7 reach every button before repeating.
    input.Queue({press ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, 0,
                 centre(((frame / 2) * 7) % count)});
    world.Step(0.016f);
    ++frame;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frame);
  state.counters["clicks"] = clicks;
}
BENCHMARK(BM_UiEventsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/engine/UiBenchPage.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// `count` visible elements: panels, every other one a label and every fourth a coin picture.
RectTransform& BuildPage(int count, Sprite& coin) {
  return bench::BuildUiPage(count, [&](SceneObject& item, int i) {
    if (i % 4 == 0) {
      item.AddComponent<Image>().SetSprite(Ref<Sprite>(&coin));
    } else if (i % 2 == 0) {
      Text& label = item.AddComponent<Text>();
      label.SetText("Item " + std::to_string(i));
      label.SetFontSize(28.0f);
    } else {
      item.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.8f, 1.0f});
    }
  });
}

// One UI frame for `count` visible elements: the layout rebuilt, the draw list collected and
// drawn offscreen at 540 × 960. Glyphs come from the cache after the first frame.
void BM_UiFrame(benchmark::State& state) {
  World world;
  auto coin = MakeObject<Sprite>();
  coin->SetGlyph("\xF0\x9F\xAA\x99");
  RectTransform& root = BuildPage(static_cast<int>(state.range(0)), *coin);
  RenderSystem& render = RenderSystem::Of(world);
  render.SetOffscreenSize(540, 960);
  world.Step(0.02f);
  render.RenderFrame();
  std::int64_t frames = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    UiLayout::MarkForRebuild(root);
    UiSystem::Get().Layout();
    render.RenderFrame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["batches"] = static_cast<double>(render.uiDrawList().batches().size());
}
BENCHMARK(BM_UiFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

void AddQuad(UiDrawList& list, const Texture* texture, Rect r, Rect uv, Color c, Rect clip) {
  list.SetState(texture, true, clip);
  const UiVertex corners[4] = {{r.min(), c, uv.min()},
                               {{r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()}},
                               {r.max(), c, uv.max()},
                               {{r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()}}};
  list.AddQuad(corners);
}

// `count` visible elements on a 540 × 960 screen: panels, every other one labelled and every
// fourth with a glyph picture. Each frame lays the labels out (from the glyph cache) and
// builds and draws the list offscreen.
void BM_UiFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  Sprite coin;
  coin.SetGlyph("\xF0\x9F\xAA\x99");
  RenderSystem& render = RenderSystem::Of(world);
  render.SetOffscreenSize(540, 960);
  render.SetUiCollector(nullptr);
  UiDrawList& list = render.uiDrawList();
  TextStyle style;
  style.fontSize = 18.0f;
  style.alignment = TextAnchor::MiddleCenter;
  TextLayoutResult text;
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) labels.push_back("Item " + std::to_string(i));
  const Rect screen(0, 0, 540, 960);
  auto build = [&] {
    list.Clear();
    for (int i = 0; i < count; ++i) {
      const Rect box(static_cast<float>(i % 5) * 108.0f + 4,
                     static_cast<float>(i / 5 % 24) * 40.0f + 2, 100, 36);
      AddQuad(list, nullptr, box, {0, 0, 1, 1}, {0.2f, 0.3f, 0.5f, 0.9f}, screen);
      if (i % 4 == 0)
        AddQuad(list, coin.texture(), {box.x, box.y, 36, 36}, coin.uv(), Color::white(), box);
      if (i % 2 != 0) continue;
      LayoutText(labels[static_cast<std::size_t>(i)], style, box.size(), 1.0f, text);
      for (const TextQuad& q : text.quads) {
        AddQuad(list, q.texture, {q.rect.position() + box.position(), q.rect.size()}, q.uv,
                Color::white(), box);
      }
    }
  };
  build();
  render.RenderFrame();
  for (auto _ : state) {
    build();
    render.RenderFrame();
  }
}
BENCHMARK(BM_UiFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

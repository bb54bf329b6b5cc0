#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine/UiBenchPage.h"
#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// `count` images, every fourth with a shadow.
RectTransform& BuildPage(int count) {
  return bench::BuildUiPage(count, [](SceneObject& item, int i) {
    item.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.8f, 1.0f});
    if (i % 4 == 0) item.AddComponent<Shadow>();
  });
}

// One UI frame's own work for `count` visible images: the layout rebuilt and the draw list made.
void BM_UiLayoutAndDrawList(benchmark::State& state) {
  World world;
  RectTransform& root = BuildPage(static_cast<int>(state.range(0)));
  world.Step(0.02f);
  UiDrawList list;
  for (auto _ : state) {
    UiLayout::MarkForRebuild(root);
    UiSystem::Get().Layout();
    CollectUiDrawList(world, {540, 960}, list);
    benchmark::DoNotOptimize(list.indices().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutAndDrawList)->Arg(200)->Unit(benchmark::kMicrosecond);

// A pointer hit test over the same page.
void BM_UiHitTest(benchmark::State& state) {
  World world;
  BuildPage(static_cast<int>(state.range(0)));
  world.Step(0.02f);
  std::vector<UiHit> hits;
  for (auto _ : state) {
    GraphicHitTester::RaycastAll({270, 480}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_UiHitTest)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

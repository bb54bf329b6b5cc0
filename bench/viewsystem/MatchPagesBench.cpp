#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/FrameAllocations.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "utility/WaitForStandardWait.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/RegisterTypes.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kCycleFrameLimit = 60 * 60;
// Frames after a cycle in which what left goes back to its pool.
constexpr int kSettleFrames = 30;

std::string Element(const std::string& name, const std::string& transition) {
  return R"({ "template": "Bench/)" + name + R"(", "root": { "name": ")" + name +
         R"(", "components": [
            { "type": "Engine.UI.RectTransform", "fields": { "sizeDelta": [300, 120] } },
            { "type": "Engine.UI.CanvasGroup" }, { "type": "Engine.UI.Image" },
            { "type": "VandrelGames.ViewElement", "fields": { "transition": ")" +
         transition + R"(", "canvasInTime": 0.2, "canvasOutTime": 0.15 } } ] } })";
}

std::string Item(const std::string& name, const std::string& element, int order) {
  return R"({ "name": ")" + name + R"(", "viewElementObject": { "template": "Bench/)" + element +
         R"(" }, "sortingOrder": )" + std::to_string(order) + "}";
}

std::string Page(const std::string& name, const std::string& state, const std::string& items,
                 const std::string& extra = "") {
  std::string page = R"({ "viewPage": { "name": ")" + name + R"(")";
  if (!state.empty()) page += R"(, "viewState": ")" + state + R"(")";
  return page + extra + R"(, "viewPageItems": [)" + items + "] } }";
}

// The match's pages: the lobby, play, the result pages and the black cover, over three states
// with their own bars, and elements that fade and that switch.
std::vector<std::pair<std::string, std::string>> Content() {
  const std::string states =
      R"({ "viewState": { "name": "Welcome", "viewPageItems": [)" + Item("TopBar", "Fade", 5) +
      R"(] } }, { "viewState": { "name": "Play", "viewPageItems": [)" + Item("Hud", "Fade", 5) +
      R"(] } }, { "viewState": { "name": "Result", "viewPageItems": [)" +
      Item("Stars", "Switch", 5) + "] } }";
  const std::string pages =
      Page("Welcome_P1", "Welcome",
           Item("Title", "Fade", 1) + "," + Item("PlayButton", "Switch", 2) + "," +
               Item("Level", "Fade", 3)) +
      "," + Page("Play", "Play", Item("Toggles", "Fade", 1) + "," + Item("Progress", "Switch", 2)) +
      "," + Page("ResultShow", "Result", Item("Banner", "Fade", 1)) + "," +
      Page("Result_Win", "Result", Item("WinPanel", "Fade", 1) + "," + Item("Claim", "Fade", 2)) +
      "," + Page("Result_WinClick", "Result", Item("WinPanel", "Fade", 1)) + "," +
      Page("BlackCover", "", Item("Cover", "Fade", 1),
           R"(, "viewPageType": "Overlay", "canvasSortOrder": 50)");
  return {{"UIRoot.json",
           R"({ "template": "Bench/UIRoot", "root": { "name": "UIRoot", "components": [
            { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Canvas" },
            { "type": "Engine.UI.GraphicHitTester" } ] } })"},
          {"Fade.json", Element("Fade", "GroupAlpha")},
          {"Switch.json", Element("Switch", "ActiveSwitch")},
          {"SaveData.json",
           R"({ "asset": "Bench/ViewSystemSaveData", "type": "VandrelGames.ViewSystemSaveData",
            "fields": { "globalSetting": { "ViewControllerObjectPath": "ViewController",
                                           "UIRoot": { "template": "Bench/UIRoot" } },
                        "viewStates": [)" +
               states + R"(], "viewPages": [)" + pages + "] } }"},
          {"Scene.json",
           R"({ "scene": "Bench/Views", "objects": [ { "name": "ViewController", "components": [
            { "type": "Engine.UI.RectTransform" },
            { "type": "VandrelGames.ViewController",
              "fields": { "viewSystemSaveData": { "asset": "Bench/ViewSystemSaveData" } } } ] } ] })"}};
}

// Hosts the routines that drive the pages the way the match does.
class PageDriver : public engine::Component {};

// A World on the match's pages, the controller's tables built.
class PagesWorld {
 public:
  PagesWorld() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    vs::RegisterTypes(registry);
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::ContentLoader loader(world, registry);
    ok = loader.LoadTexts(Content()).ok();
    if (!ok) return;
    world.scenes().LoadScene("Bench/Views");
    world.Step(kFrameTime);
    driver = &engine::SceneObject::Create("Driver").AddComponent<PageDriver>();
    vs::ViewController* controller = vs::ViewController::Instance.get();
    ok = controller != nullptr;
    if (!ok) return;
    controller->ChangePage("Welcome_P1");
    for (int frame = 0; frame < kSettleFrames || controller->IsPageTransition(); ++frame) {
      world.Step(kFrameTime);
    }
  }
  ~PagesWorld() { engine::Log::SetLevel(level_); }
  PagesWorld(const PagesWorld&) = delete;
  PagesWorld& operator=(const PagesWorld&) = delete;

  // Starts `routine` on the driver and steps until it has ended and the pages have settled.
  bool Run(engine::Enumerator routine, bench::FrameAllocations& allocations) {
    engine::RoutineHandle handle = driver->StartRoutine(std::move(routine));
    for (int frame = 0; handle.running(); ++frame) {
      if (frame == kCycleFrameLimit) return false;
      allocations.Measure([&] { world.Step(kFrameTime); });
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      allocations.Measure([&] { world.Step(kFrameTime); });
    }
    return true;
  }

  engine::World world;
  PageDriver* driver = nullptr;
  bool ok = false;

 private:
  engine::LogLevel level_ = engine::Log::Level();
};

// The page changes of one match, as the match flow makes them: pages waited for through the
// changers' wait objects, pages started and not waited for, completion callbacks.
engine::Enumerator MatchPages(int& completions) {
  using vs::ViewControllerBase;
  auto counted = [&completions] { ++completions; };
  co_yield ViewControllerBase::FullPageChanger()->SetPage("Play").Show(true);
  ViewControllerBase::FullPageChanger()->SetPage("ResultShow").Show();
  for (int frame = 0; frame < 20; ++frame) co_yield nullptr;
  co_yield ViewControllerBase::FullPageChanger()
      ->SetPage("Result_Win")
      .SetWaitPreviousPageFinish(true)
      .Show(true);
  ViewControllerBase::FullPageChanger()->SetPage("Result_WinClick").OnComplete(counted).Show();
  for (int frame = 0; frame < 20; ++frame) co_yield nullptr;
  co_yield ViewControllerBase::FullPageChanger()
      ->SetPage("Welcome_P1")
      .SetWaitPreviousPageFinish(true)
      .Show(true);
}

// The black cover over the result: shown with replay on, waited for, then left.
engine::Enumerator CoverShowAndLeave() {
  using vs::ViewControllerBase;
  ViewControllerBase::OverlayPageChanger()
      ->SetPage("BlackCover")
      .SetReplayWhileSamePage(true)
      .Show();
  co_yield nullptr;
  for (int frame = 0; frame < 30; ++frame) co_yield nullptr;
  co_yield ViewControllerBase::OverlayPageChanger()->SetPage("BlackCover").Leave(true);
}

// One match's full-page changes, Welcome_P1 → Play → ResultShow → Result_Win → Result_WinClick
// → Welcome_P1, after a warm-up cycle: the pages' elements come from their pools and go back,
// states change, transitions fade and switch. Counters: heap allocations per frame, the most
// and the mean. One cycle per iteration.
void BM_MatchPageCycle(benchmark::State& state) {
  PagesWorld pages;
  if (!pages.ok) {
    state.SkipWithError("content did not load");
    return;
  }
  int completions = 0;
  bench::FrameAllocations warmUp;
  bool ended = pages.Run(MatchPages(completions), warmUp);
  bench::FrameAllocations allocations;
  for (auto _ : state) {
    if (!ended) break;
    ended = pages.Run(MatchPages(completions), allocations);
  }
  if (!ended) state.SkipWithError("a cycle did not end");
  allocations.Report(state);
  state.counters["frames/cycle"] = benchmark::Counter(static_cast<double>(allocations.frames()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchPageCycle);

// The "BlackCover" overlay shown over a page and left again, after a warm-up show. Counters:
// heap allocations per frame, the most and the mean. One show and leave per iteration.
void BM_OverlayShowAndLeave(benchmark::State& state) {
  PagesWorld pages;
  if (!pages.ok) {
    state.SkipWithError("content did not load");
    return;
  }
  bench::FrameAllocations warmUp;
  bool ended = pages.Run(CoverShowAndLeave(), warmUp);
  bench::FrameAllocations allocations;
  for (auto _ : state) {
    if (!ended) break;
    ended = pages.Run(CoverShowAndLeave(), allocations);
  }
  if (!ended) state.SkipWithError("a show did not end");
  allocations.Report(state);
}
BENCHMARK(BM_OverlayShowAndLeave);

}  // namespace

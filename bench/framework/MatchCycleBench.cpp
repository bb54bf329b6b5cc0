#include <benchmark/benchmark.h>

#include <mutex>

#include "bench/support/FrameAllocations.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "framework/AssetGamePlayData.h"
#include "framework/GamePlayController.h"
#include "framework/RegisterTypes.h"
#include "framework/Routine.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kPlayFrames = 30;
// A match that has not ended after this many frames counts as stuck.
constexpr int kMatchFrameLimit = 600;

// A small match logic that uses what a game's does: nested blocks and sleeps on the way in and
// in the result, a play block that ends the match itself, a win or a loss.
class CycleGamePlayData : public fw::AssetGamePlayData {
 public:
  bool lose = false;

  void Init() override {}
  void OnEnterLobby() override {}
  void OnGameValueReset() override { frames_ = 0; }
  engine::Enumerator OnEnterGame() override {
    co_yield fw::Routine::Sleep(0.05f);
    co_yield Nothing();
  }
  engine::Enumerator GamePlay() override {
    while (true) {
      if (++frames_ == kPlayFrames) End();
      co_yield nullptr;
    }
  }
  void OnLeaveGame() override {}
  void OnGameSuccess() override {}
  void OnGameLose() override {}
  engine::Enumerator GameResult() override {
    co_yield fw::Routine::Sleep(0.1f);
    for (int i = 0; i < 3; ++i) co_yield Nothing();
    co_yield fw::Routine::Sleep(0.05f);
  }
  void OnGameEnd() override {}
  void OnGameFaild() override {}
  engine::Enumerator OnContinueFlow(fw::IReturn<bool>& result) override {
    result.Accept(false);
    co_return;
  }
  bool IsContinueAvailable() const override { return false; }
  void OnContinue() override {}
  void OnGUI() override {}

 private:
  static engine::Enumerator Nothing() { co_return; }
  void End() {
    fw::GamePlayController& match = *gamePlayController();
    if (lose) {
      match.FailedGamePlay();
    } else {
      match.SuccessGamePlay();
    }
  }

  int frames_ = 0;
};

void RegisterTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    fw::RegisterTypes(registry);
    if (!registry.BeginModule("bench.framework")) return;
    registry.Class<CycleGamePlayData>("VandrelGames.Bench.CycleGamePlayData")
        .Base<fw::AssetGamePlayData>();
  });
}

// From the play press to the next lobby entry, that frame included; false when it got stuck.
bool PlayCycle(engine::World& world, fw::ApplicationController& controller,
               bench::FrameAllocations& allocations) {
  controller.StartGame();
  for (int frame = 0; controller.isInGame(); ++frame) {
    if (frame == kMatchFrameLimit) return false;
    allocations.Measure([&] { world.Step(kFrameTime); });
  }
  return true;
}

// The application controller's whole match cycle around a small match logic: the match start,
// play, a win or a loss (in turn), the result block and the lobby entry after it. Counters: heap
// allocations per frame, the most and the mean, after a won and a lost warm-up match.
void BM_GamePlayControllerMatchCycle(benchmark::State& state) {
  RegisterTypes();
  engine::World world;
  auto& data = static_cast<CycleGamePlayData&>(
      world.assets().Add("MatchLogic", engine::MakeObject<CycleGamePlayData>()));
  engine::SceneObject& host = engine::SceneObject::Create("Application");
  host.SetActive(false);
  auto& controller = host.AddComponent<fw::ApplicationController>();
  controller.gamePlayData = &data;
  host.SetActive(true);
  world.Step(kFrameTime);

  bench::FrameAllocations warmUp;
  bool ended = PlayCycle(world, controller, warmUp);
  data.lose = true;
  ended = ended && PlayCycle(world, controller, warmUp);
  bench::FrameAllocations allocations;
  for (auto _ : state) {
    if (!ended) break;
    data.lose = !data.lose;
    ended = PlayCycle(world, controller, allocations);
  }
  if (!ended) state.SkipWithError("a match did not end");
  allocations.Report(state);
  state.counters["frames/match"] = benchmark::Counter(static_cast<double>(allocations.frames()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GamePlayControllerMatchCycle);

}  // namespace

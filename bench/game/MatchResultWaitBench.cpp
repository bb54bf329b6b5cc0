#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/game/GameBenchWorld.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/MainGamePlayData.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr std::uint64_t kSeed = 1226;
constexpr int kSettleFrames = 600;

// Frames of a result that waits for a player who never presses its button: range(0) 1 waits on
// a won result for the claim, 0 on a lost one for the close. The match is ended by the match
// controller's own calls, as the test buttons do. One frame per iteration.
void BM_ResultWaitFrame(benchmark::State& state) {
  const bool won = state.range(0) == 1;
  bench::GameBenchWorld benchWorld(kSeed);
  fw::ApplicationController& controller = benchWorld.Start();
  controller.StartGame();
  fw::GamePlayController& match = *controller.GetGamePlayController();
  while (!match.isGaming()) benchWorld.Step();
  if (won) {
    match.SuccessGamePlay();
  } else {
    match.FailedGamePlay();
  }
  const std::string page = won ? "Result_Win" : "Result_Lose";
  const vs::ViewController& views = *vs::ViewController::Instance;
  for (int frame = 0; frame < kSettleFrames; ++frame) benchWorld.Step();
  if (views.currentViewPage->name != page || !match.isInResult()) {
    state.SkipWithError("the result did not come up");
    return;
  }
  benchWorld.StepFramesCountingAllocations(state);
  state.counters["waiting"] = match.isInResult() ? 1.0 : 0.0;
}
BENCHMARK(BM_ResultWaitFrame)->Arg(0)->Arg(1);

}  // namespace

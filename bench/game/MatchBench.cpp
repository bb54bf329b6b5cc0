#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/FrameAllocations.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Toggle.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/CharacterType.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr std::uint64_t kSeed = 1226;
// A match that has not come back to the lobby after this many frames counts as stuck.
constexpr int kMatchFrameLimit = 300 * 60;
// A tap takes two frames: down, then up.
constexpr int kTapFrames = 2;
// Room for the frame times of every measured match, reserved before the first one.
constexpr std::size_t kTimedFrames = 1 << 20;

// Plays whole matches like a player, by taps on what is on the screen: play once the lobby has
// settled, the character button of the coming section inside every transition zone (a perfect
// switch), then the result's button.
class MatchPlayer {
 public:
  MatchPlayer(bench::GameBenchWorld& bench, fw::ApplicationController& controller)
      : bench_(bench), controller_(controller), input_(bench.world) {
    controller.OnEnterLobby = [this] { lobbyEntered_ = true; };
  }

  // The frames from the one after a lobby entry to the one before the next, the lobby entries
  // themselves (where the track and the runners are made) not counted; false when stuck.
  bool PlayMatch(bench::FrameAllocations& allocations, std::vector<double>* frameMicros) {
    played_ = false;
    claimed_ = false;
    for (int frame = 0; frame < kMatchFrameLimit; ++frame) {
      Steer();
      lobbyEntered_ = false;
      std::chrono::steady_clock::duration took{};
      const std::uint64_t made = allocations.Made([&] {
        const auto start = std::chrono::steady_clock::now();
        bench_.Step();
        took = std::chrono::steady_clock::now() - start;
      });
      if (lobbyEntered_) return played_;
      allocations.Add(made);
      if (frameMicros) {
        frameMicros->push_back(std::chrono::duration<double, std::micro>(took).count());
      }
    }
    return false;
  }

  int wins = 0;

 private:
  vs::ViewController& Views() const { return *vs::ViewController::Instance.get(); }
  bool Settled(const char* page) const {
    return Views().currentViewPage->name == page && !Views().IsPageTransition();
  }
  bool Tapping() const { return bench_.world.clock().frameCount() < tapDone_; }
  void Tap(const std::string& name) {
    input_.TapObject(name);
    tapDone_ = bench_.world.clock().frameCount() + kTapFrames;
  }

  void Steer() {
    if (Tapping()) return;
    const fw::GamePlayController& match = *controller_.GetGamePlayController();
    if (!controller_.isInGame()) {
      if (!played_ && Settled("Welcome_P1")) Tap("PlayButton");
      return;
    }
    played_ = true;
    if (match.isInResult()) return Claim(match);
    if (game::Player::isCanMove) SwitchCharacter();
  }

  void Claim(const fw::GamePlayController& match) {
    const bool won = !match.isFailed();
    if (claimed_ || !Settled(won ? "Result_Win" : "Result_Lose")) return;
    Tap(won ? "ClaimButton" : "LoseButton");
    wins += won ? 1 : 0;
    claimed_ = true;
  }

  void SwitchCharacter() {
    game::Player* runner = bench_.data->player.get();
    if (runner == nullptr || !runner->isInTransitionZone) return;
    const game::CharacterType wanted = runner->transitionZonneType;
    if (wanted == game::CharacterType::Empty || wanted == runner->characterType) return;
    auto* group = Views().GetInjectionInstance<game::UI_CharacterToggleGroup>();
    const auto index = static_cast<std::size_t>(wanted);
    if (group == nullptr || index >= group->toggleMappingRecord.size()) return;
    if (engine::Toggle* toggle = group->toggleMappingRecord[index].get()) {
      Tap(toggle->sceneObject().name());
    }
  }

 private:
  bench::GameBenchWorld& bench_;
  fw::ApplicationController& controller_;
  engine::ScriptedInput input_;
  std::int64_t tapDone_ = 0;
  bool lobbyEntered_ = false;
  bool played_ = false;
  bool claimed_ = false;
};

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Whole seeded matches on the match fixture (the game's pages, HUD and cameras over the test
// stage), played by taps like a player with a perfect switch at every zone, from the lobby
// through the race, the finish show, the result, the claim, the payout and its coin flights, the
// black cover and the interstitial back to the next lobby: runners, props, physics, tweens and
// pages, no drawing.
// After one warm-up match, counters: the median simulation time of a frame in microseconds, and
// heap allocations per frame, the most and the mean. The lobby entries, where the track and the
// runners are made, are not counted. One match per iteration.
void BM_HeadlessMatchFrame(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  benchWorld.UseMatchLogic();
  MatchPlayer player(benchWorld, benchWorld.Start());

  std::vector<double> frameMicros;
  frameMicros.reserve(kTimedFrames);
  bench::FrameAllocations warmUp;
  bool ended = player.PlayMatch(warmUp, nullptr);
  const int warmUpWins = player.wins;
  bench::FrameAllocations allocations;
  for (auto _ : state) {
    if (!ended) break;
    ended = player.PlayMatch(allocations, &frameMicros);
  }
  if (!ended) state.SkipWithError("a match did not come back to the lobby");
  state.counters["us/frame median"] = Median(frameMicros);
  allocations.Report(state);
  state.counters["frames/match"] = benchmark::Counter(static_cast<double>(allocations.frames()),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["wins/match"] = benchmark::Counter(static_cast<double>(player.wins - warmUpWins),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessMatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace

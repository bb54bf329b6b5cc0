#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/RegisterTypes.h"
#include "game/StageSection.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 1226;
// Laps of warm-up, so the physics trigger lists have reached the size a lap needs.
constexpr int kWarmUpLaps = 3;
// Before the finish of the default nine sections, the runners go back to the start.
constexpr float kLapEndZ = 300.0f;

// One frame; true when it began a new lap.
bool Step(engine::World& world, game::Player& player, game::Player& computer) {
  const bool lap =
      std::max(player.transform().position().z, computer.transform().position().z) > kLapEndZ;
  if (lap) {
    player.transform().SetPosition({0, 0, -10});
    computer.transform().SetPosition({-5, 0, -10});
  }
  world.Step(kFrameTime);
  return lap;
}

// A match in play on the generated track with the match logic's two runners: both move, the
// computer picks at every zone and re-picks every two seconds on a wrong section, and the
// player's runner has friends following it. The computer's picks are always wrong and the
// player's runner does not switch, so no friend is made while measured; before the finish
// both go back to the start. One frame per iteration; "allocs/frame" counts heap allocations in the
// timed frames.
void BM_RaceFrame(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  engine::World& world = benchWorld.world;
  game::MainGamePlayData& data = *benchWorld.data;
  fw::ApplicationController& controller = benchWorld.Start();
  controller.StartGame();
  while (!controller.GetGamePlayController()->isGaming()) world.Step(kFrameTime);

  // The match logic's own runners, placed at lobby entry and let go when play began.
  game::Player& player = *data.player;
  game::Player& computer = *data.aiPlayer;
  for (game::Player* runner : {&player, &computer}) {
    // Each view once, so first-time work (binding its state machine) is done before measuring.
    for (int view = 1; view <= 4; ++view) {
      runner->SwitchCharacter((static_cast<int>(runner->characterType) + 1) % 4, false);
      world.Step(kFrameTime);
    }
  }
  computer.aiProbability = 0.0f;
  for (int i = 0; i < 3; ++i) {
    player.isInTransitionZone = true;
    player.transitionZonneType =
        static_cast<game::CharacterType>((static_cast<int>(player.characterType) + 1) % 4);
    player.SwitchCharacter(static_cast<int>(player.transitionZonneType), false);
  }
  for (int laps = 0; laps < kWarmUpLaps;) {
    laps += Step(world, player, computer) ? 1 : 0;
    if (!controller.GetGamePlayController()->isGaming()) {
      state.SkipWithError("the match ended during the warm-up");
      return;
    }
  }

  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    Step(world, player, computer);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["friends"] = static_cast<double>(player.friendList.size());
  state.counters["computerFriends"] = static_cast<double>(computer.friendList.size());
}
BENCHMARK(BM_RaceFrame);

// Frames played before a match counts as stuck: three minutes, twice the slowest finish.
constexpr int kMatchFrameLimit = 180 * 60;
constexpr int kLobbyFrames = 60;

struct MatchCount {
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t most = 0;  // in one frame
  std::size_t friends = 0;
};

// The result closed as its button does once its page is up, then the rest of the result (the
// payout, the cover, the interstitial) until the match is over; false when it did not end.
bool CloseResult(engine::World& world, fw::ApplicationController& controller,
                 game::MainGamePlayData& data) {
  bool closed = false;
  for (int frame = 0; controller.isInGame(); ++frame) {
    if (frame == kMatchFrameLimit) return false;
    const vs::ViewController& views = *vs::ViewController::Instance.get();
    const std::string& page = views.currentViewPage->name;
    if (!closed && (page == "Result_Win" || page == "Result_Lose") && !views.IsPageTransition()) {
      data.OnResultButtonClick();
      data.ResultComplete();
      closed = true;
    }
    world.Step(kFrameTime);
  }
  return true;
}

// One whole match from the lobby the application controller has built, back to the next lobby.
// The player's runner switches to the zone's character on every transition zone it enters, so
// each zone is a perfect switch; the computer picks as it does. Counts the frames in play.
bool PlayMatch(engine::World& world, fw::ApplicationController& controller,
               game::MainGamePlayData& data, MatchCount& count) {
  // A second in the lobby before the start is tapped, as a player takes.
  for (int frame = 0; frame < kLobbyFrames; ++frame) world.Step(kFrameTime);
  controller.StartGame();
  const fw::GamePlayController& match = *controller.GetGamePlayController();
  while (!match.isGaming()) world.Step(kFrameTime);
  game::Player& player = *data.player;
  for (int frame = 0; match.isGaming(); ++frame) {
    if (frame == kMatchFrameLimit) return false;
    if (player.isInTransitionZone && player.characterType != player.transitionZonneType) {
      player.SwitchCharacter(static_cast<int>(player.transitionZonneType), false);
    }
    const std::uint64_t before = bench::AllocationCount();
    world.Step(kFrameTime);
    const std::uint64_t made = bench::AllocationCount() - before;
    count.allocations += made;
    count.most = std::max(count.most, made);
    ++count.frames;
  }
  count.friends += player.friendList.size();
  return CloseResult(world, controller, data);
}

// Whole seeded matches on the test stage's default track, with a perfect switch at every zone
// of the player's lane: heap allocations in each frame in play, the most in one frame and the
// mean, after a warm-up match. The lobbies between matches (track, runners, their friends) are
// not counted: they are where the race's objects are made. One match per iteration.
void BM_WholeMatch(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  engine::World& world = benchWorld.world;
  game::MainGamePlayData& data = *benchWorld.data;
  fw::ApplicationController& controller = benchWorld.Start();

  MatchCount warmUp;
  MatchCount count;
  bool ended = PlayMatch(world, controller, data, warmUp);
  for (auto _ : state) {
    if (!ended) break;
    ended = PlayMatch(world, controller, data, count);
  }
  if (!ended) state.SkipWithError("a match did not end");
  state.counters["allocs/frame max"] = static_cast<double>(count.most);
  state.counters["allocs/frame mean"] =
      count.frames > 0 ? static_cast<double>(count.allocations) / static_cast<double>(count.frames)
                       : 0.0;
  state.counters["frames/match"] =
      benchmark::Counter(static_cast<double>(count.frames), benchmark::Counter::kAvgIterations);
  state.counters["friends/match"] =
      benchmark::Counter(static_cast<double>(count.friends), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch);

}  // namespace

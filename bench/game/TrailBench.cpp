#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "game/TrailParticle.h"
#include "game/TrailParticlePool.h"
#include "utility/GlobalTimer.h"
#include "utility/ObjectPool.h"

namespace {

constexpr std::uint64_t kSeed = 1226;
constexpr int kCoins = 100;
// So far away that no coin lands while the frames are timed.
constexpr engine::Vector3 kFarCounter{1e6f, 1e6f, 0.0f};

// The coin set of the pool singleton: a pool of kCoins coin particles with the game's settings.
game::TrailParticlePool& CoinPool() {
  engine::SceneObject& coin = engine::SceneObject::Create("CoinParticle");
  auto& particle = coin.AddComponent<game::TrailParticle>();
  particle.explodeForceRandomRange = {0.004f, 0.008f};
  particle.acc = 0.5f;
  particle.acc_ad = 1.5f;
  particle.is2D = true;
  coin.SetActive(false);
  auto& pool = engine::SceneObject::Create("CoinPool").AddComponent<util::ObjectPool>();
  pool.Init(coin, kCoins);
  game::TrailParticlePool& trails = game::TrailParticlePool::Instance();
  game::TrailSet coins;
  coins.trailPool = pool;
  trails.trailSets = {coins};
  return trails;
}

void SpawnCoins(game::TrailParticlePool& trails, int count) {
  for (int i = 0; i < count; ++i)
    trails.SpawnTrail(game::TrailType::Coin, {100.0f + i, 200.0f, 0.0f}, kFarCounter, nullptr,
                      nullptr);
}

// One match frame with `range(0)` coins in flight: 0 for the frame without them, 100 for a
// full payout. "allocs/frame" counts heap allocations in the timed frames.
void BM_CoinFlightsFrame(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  benchWorld.Start();
  util::GlobalTimer::deltaTime();
  game::TrailParticlePool& trails = CoinPool();
  benchWorld.Step();
  SpawnCoins(trails, static_cast<int>(state.range(0)));
  for (int frame = 0; frame < 10; ++frame) benchWorld.Step();

  benchWorld.StepFramesCountingAllocations(state);
  state.counters["flying"] =
      static_cast<double>(trails.SetOf(game::TrailType::Coin).trailPool->CountInUse());
}
BENCHMARK(BM_CoinFlightsFrame)->Arg(0)->Arg(kCoins)->Iterations(300);

// One coin spawned from the pool and launched. "allocs/spawn" counts heap allocations per spawn.
void BM_SpawnCoin(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  benchWorld.Start();
  util::GlobalTimer::deltaTime();
  game::TrailParticlePool& trails = CoinPool();
  benchWorld.Step();
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t spawned = 0;
  for (auto _ : state) {
    SpawnCoins(trails, 1);
    ++spawned;
  }
  state.counters["allocs/spawn"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(spawned);
}
BENCHMARK(BM_SpawnCoin)->Iterations(kCoins);

}  // namespace

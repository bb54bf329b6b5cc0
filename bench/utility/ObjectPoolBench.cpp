#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "utility/ObjectPool.h"
#include "utility/ObjectPoolManager.h"
#include "utility/PoolableObject.h"

namespace {

// Hands out `range(0)` copies and takes them all back, once per iteration, from a pool that
// already holds enough; "allocs/cycle" counts heap allocations in the timed cycles.
void BM_ObjectPoolReUseRecovery(benchmark::State& state) {
  engine::World world;
  auto spark = engine::SceneObject::CreateDetached("Spark");
  auto& pool = engine::SceneObject::Create("Pools").AddComponent<util::ObjectPool>();
  pool.Init(*spark, static_cast<std::int32_t>(state.range(0)));
  std::vector<engine::SceneObject*> out(static_cast<std::size_t>(state.range(0)));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (auto& object : out) object = &pool.ReUse({1, 2, 3}, {});
    for (engine::SceneObject* object : out) pool.Recovery(*object);
  }
  state.counters["allocs/cycle"] = static_cast<double>(bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectPoolReUseRecovery)->Arg(20)->Arg(200);

// The engine work inside one such cycle alone: waking and parking `range(0)` objects, what
// the pools cannot do without. Its allocations are the engine's activation bookkeeping.
void BM_ActivationOnlyBaseline(benchmark::State& state) {
  engine::World world;
  engine::SceneObject& root = engine::SceneObject::Create("Pool_Spark");
  engine::Transform& away = engine::SceneObject::Create("Counter").transform();
  std::vector<engine::SceneObject*> objects;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    objects.push_back(&root.AddChild(engine::SceneObject::CreateDetached("Spark")));
  const bool reparent = state.range(1) != 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (engine::SceneObject* object : objects) {
      if (reparent) object->transform().SetParent(&away);
      object->SetActive(true);
    }
    for (engine::SceneObject* object : objects) {
      object->SetActive(false);
      if (reparent) object->transform().SetParent(&root.transform());
    }
  }
  state.counters["allocs/cycle"] = static_cast<double>(bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActivationOnlyBaseline)->Args({20, 0})->Args({20, 1});

// The same through the manager's keyed pool of PoolableObjects, with their notifications.
void BM_nObjectPoolReUseRecovery(benchmark::State& state) {
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Error);  // the manager and the pool announce themselves
  engine::World world;
  auto coin = engine::SceneObject::CreateDetached("Coin");
  auto& poolable = coin->AddComponent<util::PoolableObject>();
  util::nObjectPool& pool = util::ObjectPoolManager::CreateNewObjectPool(
      poolable, static_cast<std::int32_t>(state.range(0)));
  engine::Log::SetLevel(level);
  engine::Transform& parent = engine::SceneObject::Create("Counter").transform();
  std::vector<util::PoolableObject*> out(static_cast<std::size_t>(state.range(0)));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (auto& object : out) object = &pool.ReUse({1, 2, 3}, {}, &parent);
    for (util::PoolableObject* object : out) object->RecoverSelf();
  }
  state.counters["allocs/cycle"] = static_cast<double>(bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_nObjectPoolReUseRecovery)->Arg(20)->Arg(200);

}  // namespace

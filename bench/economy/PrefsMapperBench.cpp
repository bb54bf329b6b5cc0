#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "economy/Currency.h"
#include "economy/CurrencySystem.h"
#include "economy/RegisterTypes.h"
#include "economy/persistence/EnginePrefsProvider.h"
#include "economy/persistence/PrefsMapper.h"
#include "economy/persistence/PrefsProvider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"

namespace {

// Allocations per iteration of the timed loop, as a benchmark counter.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state)
      : state_(state), start_(bench::AllocationCount()) {}
  ~AllocationCounter() {
    state_.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

// A coin currency system over a store in memory (its Save writes nothing to disk), so the
// measure is the mapper's own work: keys, handlers, member access.
struct CoinSystem {
  CoinSystem() : store(engine::PrefsStore::InMemory()) {
    static const bool registered = [] {
      engine::TypeRegistry& registry = engine::TypeRegistry::Global();
      eco::RegisterTypes(registry);
      return true;
    }();
    benchmark::DoNotOptimize(registered);
    eco::PrefsProvider::SetProvider(std::make_shared<eco::EnginePrefsProvider>(*store));
    coin->type = eco::Currency::Type::Coin;
    system->datas.emplace_back(coin.get());
    system->currencySystem = system.get();
    system->Init();
  }
  ~CoinSystem() { eco::PrefsProvider::ResetProvider(); }

  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<eco::Currency> coin = engine::MakeObject<eco::Currency>();
  std::unique_ptr<eco::CurrencySystem> system = engine::MakeObject<eco::CurrencySystem>();
};

// One credit: the balance written under its key, then the store's save.
void BM_CurrencyCredit(benchmark::State& state) {
  CoinSystem coins;
  AllocationCounter counter(state);
  for (auto _ : state) coins.system->AddCurrency(eco::Currency::Type::Coin, 1);
}
BENCHMARK(BM_CurrencyCredit);

// One load of a balance record into an existing object.
void BM_PrefsMapperLoad(benchmark::State& state) {
  CoinSystem coins;
  coins.system->AddCurrency(eco::Currency::Type::Coin, 5);
  eco::CurrencyStatus status;
  status.SetCurrency(coins.coin.get());
  AllocationCounter counter(state);
  for (auto _ : state) {
    eco::PrefsMapper::Load(status);
    benchmark::DoNotOptimize(status.m_Amount);
  }
}
BENCHMARK(BM_PrefsMapperLoad);

}  // namespace

BENCHMARK_MAIN();

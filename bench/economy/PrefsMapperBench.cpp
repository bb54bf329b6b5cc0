#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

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

// A fresh folder in the temporary folder for a store on disk, removed afterwards.
class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("swapsprint-bench-credit-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A coin currency system over `store`: by default one in memory (its Save writes nothing to
// disk), so the measure is the mapper's own work: keys, handlers, member access.
struct CoinSystem {
  explicit CoinSystem(std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::InMemory())
      : store(std::move(prefs)) {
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

// One credit on a store on disk, durable when it returns: the balance's key was saved once
// before, so the count is that of every later credit.
void BM_CurrencyCreditDurable(benchmark::State& state) {
  BenchFolder folder;
  CoinSystem coins(engine::PrefsStore::Open(folder.path()));
  if (!coins.store->persistent()) state.SkipWithError("the store did not open");
  coins.system->AddCurrency(eco::Currency::Type::Coin, 1);
  AllocationCounter counter(state);
  for (auto _ : state) coins.system->AddCurrency(eco::Currency::Type::Coin, 1);
  if (!coins.store->Save() || coins.store->hasPendingChanges()) {
    state.SkipWithError("a credit was not saved");
  }
}
BENCHMARK(BM_CurrencyCreditDurable)->Unit(benchmark::kMicrosecond);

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

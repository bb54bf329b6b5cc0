/*
 * Builds the game's world from several fixtures, finds the match logic among the loaded assets and
 * can start an application controller on it. A benchmark constructs the world, may switch to the
 * match fixture's logic, calls Start if it needs the controller, and then steps frames. A failed
 * load or a missing asset throws during set-up.
 */
#include "bench/game/GameBenchWorld.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/AssetLifeCycle.h"
#include "game/Player.h"
#include "game/RegisterTypes.h"

namespace bench {
namespace {

void Load(engine::ContentLoader& loader, const std::string& folder) {
  const engine::ContentReport report = loader.LoadDirectory(
      std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / folder);
  if (!report.ok()) throw std::runtime_error(folder + ":\n" + report.ToString());
}

}  // namespace

GameBenchWorld::GameBenchWorld(std::uint64_t seed) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  game::RegisterTypes(registry);
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  // Seeded before the fixtures load and the scene starts, so draws from the shared generator in
  // those stages repeat from run to run.
  engine::Random::Seed(seed);
  loader_ = std::make_unique<engine::ContentLoader>(world, registry);
  Load(*loader_, "settings");  // the ad service starts with the application controller
  Load(*loader_, "stage");
  // The match flow shows its pages through the view controller of the match scene.
  Load(*loader_, "match");
  world.scenes().LoadScene("Tests/Match/Scene");
  Step();
  Step();
  // A null result covers both a missing asset and one of another type, so the single check below
  // handles both.
  data = dynamic_cast<game::MainGamePlayData*>(world.assets().Find("MainGamePlayData"));
  if (data == nullptr) throw std::runtime_error("the stage fixture has no MainGamePlayData");
}

GameBenchWorld::~GameBenchWorld() {
  // This flag is set through a static call, not on an object of this world, so it is cleared here
  // to keep it from carrying over into the next benchmark.
  game::Player::SetIsCanMove(false);
  engine::Log::SetLevel(level_);
}

// Call this before Start, which hands the current `data` to the controller; a later call does not
// change the logic that controller holds.
void GameBenchWorld::UseMatchLogic() {
  data = dynamic_cast<game::MainGamePlayData*>(world.assets().Find("Match/MatchGamePlayData"));
  if (data == nullptr) throw std::runtime_error("the match fixture has no match logic");
}

fw::ApplicationController& GameBenchWorld::Start() {
  engine::SceneObject& host = engine::SceneObject::Create("ApplicationController");
  // The host stays inactive while the logic and the life cycle are assigned, so the controller has
  // both by the time the host is activated.
  host.SetActive(false);
  auto& controller = host.AddComponent<fw::ApplicationController>();
  controller.gamePlayData = data;
  auto* currencies = dynamic_cast<fw::AssetLifeCycle*>(world.assets().Find("Match/CurrencySystem"));
  if (currencies == nullptr) throw std::runtime_error("the match fixture has no currencies");
  controller.assetLifeCycleTemplates.emplace_back(currencies);
  host.SetActive(true);
  Step();
  return controller;
}

// The count starts at the call, so warm-up steps belong before it. 30 allocations over 10 frames
// report as 3.
void GameBenchWorld::StepFramesCountingAllocations(benchmark::State& state) {
  const std::uint64_t before = AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    Step();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

}  // namespace bench

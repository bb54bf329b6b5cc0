#include "bench/game/GameBenchWorld.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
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
  engine::Random::Seed(seed);
  engine::ContentLoader loader(world, registry);
  Load(loader, "settings");  // the ad service starts with the application controller
  Load(loader, "stage");
  // The match flow's pages, cameras and button handlers; the view controller builds its tables
  // on its first frame.
  Load(loader, "match");
  world.scenes().LoadScene("Tests/Match/Scene");
  Step();
  data = dynamic_cast<game::MainGamePlayData*>(world.assets().Find("MainGamePlayData"));
  if (data == nullptr) throw std::runtime_error("the stage fixture has no MainGamePlayData");
}

GameBenchWorld::~GameBenchWorld() {
  game::Player::SetIsCanMove(false);
  engine::Log::SetLevel(level_);
}

fw::ApplicationController& GameBenchWorld::Start() {
  engine::SceneObject& host = engine::SceneObject::Create("ApplicationController");
  host.SetActive(false);
  auto& controller = host.AddComponent<fw::ApplicationController>();
  controller.gamePlayData = data;
  if (auto* currencies =
          dynamic_cast<fw::AssetLifeCycle*>(world.assets().Find("Match/CurrencySystem"))) {
    controller.assetLifeCycleTemplates.emplace_back(currencies);
  }
  host.SetActive(true);
  Step();
  return controller;
}

}  // namespace bench

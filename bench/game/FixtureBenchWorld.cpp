/*
 * Prepares a world on one fixture folder, with types registered and prefs replaced before the
 * content loads, and the content loaded before its scene. A load error throws with the folder name
 * and the loader's report, so a benchmark does not run on a partly loaded fixture.
 */
#include "bench/game/FixtureBenchWorld.h"

#include <filesystem>
#include <stdexcept>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "utility/GlobalTimer.h"

namespace bench {

FixtureBenchWorld::FixtureBenchWorld(const std::string& folder, const std::string& scene) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  game::RegisterTypes(registry);
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  loader_ = std::make_unique<engine::ContentLoader>(world, registry);
  const engine::ContentReport report = loader_->LoadDirectory(
      std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / folder);
  if (!report.ok()) throw std::runtime_error(folder + ":\n" + report.ToString());
  // The timer comes first, so the scene's components read the frame time of their own frame.
  util::GlobalTimer::deltaTime();
  world.scenes().LoadScene(scene);
  Frames(2);
}

FixtureBenchWorld::~FixtureBenchWorld() {
  // `level_` was read by its member initialiser, before the constructor body set the level to
  // Error, so this brings back the caller's level.
  engine::Log::SetLevel(level_);
}

void FixtureBenchWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) world.Step(kFrameTime);
}

}  // namespace bench

/*
 * Builds a fresh engine world for each game test and resets the process-wide state that tests
 * would otherwise share: prefs, random generator and the runners' movement flag. A test then loads
 * fixture folders, calls Start to create the application controller, and steps the driver by
 * frames or until a condition holds. The lookups throw when something is absent, so a test stops
 * at the cause. Since the prefs store is global, the destructor swaps it out before the world
 * goes.
 */
#include "tests/game/support/GameWorld.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/TypeRegistry.h"
#include "game/Player.h"
#include "game/RegisterTypes.h"

namespace {

std::filesystem::path FixturesFolder() {
  return std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures";
}

std::filesystem::path NewPrefsFolder() {
  static std::atomic<int> next{0};
  // The process id keeps test processes apart and the counter keeps worlds within one process
  // apart: the third folder made by process 4120 ends in "4120-2".
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("swapsprint-game-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  // Process ids come round again, so a folder left by an earlier run is emptied before use.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

GameWorld::GameWorld() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // Runs for each world on the one global registry, so registering the same types again must be
  // harmless.
  game::RegisterTypes(registry);
  loader_ = std::make_unique<engine::ContentLoader>(world, registry);
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  engine::Random::Seed(kSeed);
  game::Player::SetIsCanMove(false);  // shared by every runner, so no test inherits a race
  Load("settings");                   // the ad service starts with every application controller
}

GameWorld::~GameWorld() {
  // Replaced first, so the file store is no longer in use when its folder is removed.
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  if (!prefsFolder_.empty()) {
    // Taking an error code makes a failed removal silent; a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(prefsFolder_, ignored);
  }
}

void GameWorld::Load(const std::string& folder) {
  const engine::ContentReport report = loader_->LoadDirectory(FixturesFolder() / folder);
  if (!report.ok()) throw std::runtime_error("fixture " + folder + ":\n" + report.ToString());
}

engine::ContentReport GameWorld::LoadText(const std::string& file, std::string_view text) {
  return loader_->LoadText(file, text);
}

engine::SceneObject& GameWorld::Template(const std::string& name) {
  engine::SceneObject* found = world.assets().FindTemplate(name);
  if (found == nullptr) throw engine::InvalidOperationError("no template " + name);
  return *found;
}

game::MainGamePlayData& GameWorld::GamePlayData(const std::string& name) {
  auto* data = dynamic_cast<game::MainGamePlayData*>(world.assets().Find(name));
  if (data == nullptr) throw engine::InvalidOperationError("no MainGamePlayData " + name);
  return *data;
}

fw::ApplicationController& GameWorld::Start(
    const std::function<void(fw::ApplicationController&)>& setup,
    const std::string& gamePlayDataName) {
  engine::SceneObject& object = engine::SceneObject::Create("ApplicationController");
  object.SetActive(false);
  auto& created = object.AddComponent<fw::ApplicationController>();
  created.gamePlayData = &GamePlayData(gamePlayDataName);
  // Runs after the match logic is set, so a test may replace even that.
  if (setup) setup(created);
  // Stored before activation, so controller() already works for code that runs during Init.
  controller_ = &created;
  object.SetActive(true);
  return created;
}

fw::ApplicationController& GameWorld::controller() const {
  // Covers both a controller that has been destroyed and a Start that was never called.
  if (!controller_) throw engine::InvalidOperationError("the application controller is gone");
  return *controller_;
}

fw::GamePlayController& GameWorld::match() const {
  fw::GamePlayController* match = controller().GetGamePlayController();
  if (match == nullptr) throw engine::InvalidOperationError("no gameplay controller yet");
  return *match;
}

engine::PrefsStore& GameWorld::UseFilePrefs() {
  // The folder is made once and kept, so a second call opens the same files again.
  if (prefsFolder_.empty()) prefsFolder_ = NewPrefsFolder();
  engine::Prefs::Replace(engine::PrefsStore::Open(prefsFolder_));
  return prefs();
}

engine::PrefsStore& GameWorld::ReopenPrefs() {
  if (prefsFolder_.empty()) throw engine::InvalidOperationError("UseFilePrefs first");
  // Lets go of the old file store before the same folder is opened again, so two stores never
  // share it.
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  engine::Prefs::Replace(engine::PrefsStore::Open(prefsFolder_));
  return prefs();
}

engine::PrefsStore& GameWorld::prefs() const {
  return engine::Prefs::store();
}

void GameWorld::Seconds(double seconds) {
  // Rounds to the nearest frame: 0.5 s runs 30 frames, while 0.004 s is about a quarter of a frame
  // and runs none.
  Frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

bool GameWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  return driver.RunUntil(done, static_cast<int>(std::lround(maxSeconds / kFrameTime)));
}

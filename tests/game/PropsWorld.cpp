#include "tests/game/PropsWorld.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/registry/TypeRegistry.h"
#include "game/RegisterTypes.h"

PropsWorld::PropsWorld() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  game::RegisterTypes(registry);
  engine::Random::Seed(16);
  engine::ContentLoader loader(world, registry);
  const std::filesystem::path fixtures =
      std::filesystem::path(SWAPSPRINT_FIXTURES) / "game/fixtures";
  const engine::ContentReport report =
      loader.LoadFiles({fixtures / "runner/ViewController.json", fixtures / "runner/Friend.json",
                        fixtures / "runner/FriendController.json", fixtures / "runner/Runner.json",
                        fixtures / "props/HotDog.json", fixtures / "props/EmojiBalls.json",
                        fixtures / "props/Footballs.json", fixtures / "props/Flower.json",
                        fixtures / "props/Poops.json"});
  if (!report.ok()) throw std::runtime_error(report.ToString());
  Frames();  // the global timer has a frame time from here on
}

PropsWorld::~PropsWorld() {
  game::Player::SetIsCanMove(false);
}

game::Player& PropsWorld::Runner(game::CharacterType type, engine::Vector3 at) {
  const engine::SceneObject* runner = world.assets().FindTemplate("Runner/Runner");
  auto& player = engine::SceneObject::Instantiate(*runner->GetComponent<game::Player>(), at, {});
  player.SwitchCharacter(static_cast<int>(type), false);
  return player;
}

game::Player& PropsWorld::RunningRunner(game::CharacterType type, engine::Vector3 at) {
  game::Player& player = Runner(type, at);
  game::Player::SetIsCanMove(true);
  player.StartMoveTask();
  return player;
}

engine::SceneObject& PropsWorld::Prop(std::string_view name, engine::Vector3 at) {
  const std::string full = "Props/" + std::string(name);
  return engine::SceneObject::Instantiate(*world.assets().FindTemplate(full), at, {});
}

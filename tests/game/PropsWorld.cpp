/*
 * Places copies of the fixtures' templates for the prop tests; runners set moving here share one
 * static movement switch, which the destructor turns off again.
 */
#include "tests/game/PropsWorld.h"

#include <string>

PropsWorld::PropsWorld() {
  Load("runner");
  Load("props");
  Frames();
}

PropsWorld::~PropsWorld() {
  // The switch is static and outlives this world, so left on it would carry over into the next
  // test.
  game::Player::SetIsCanMove(false);
}

game::Player& PropsWorld::Runner(game::CharacterType type, engine::Vector3 at) {
  const auto& original = *Template("Runner/Runner").GetComponent<game::Player>();
  auto& player = engine::SceneObject::Instantiate(original, at, {});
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
  return engine::SceneObject::Instantiate(Template("Props/" + std::string(name)), at, {});
}

#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/CharacterType.h"
#include "game/Player.h"
#include "tests/game/support/GameWorld.h"

// The game's test world with the runner and the props fixtures loaded and a first frame run,
// so the global timer has a frame time.
class PropsWorld : public GameWorld {
 public:
  PropsWorld();
  ~PropsWorld();

  // A copy of the runner template at `at`, showing `type`.
  game::Player& Runner(game::CharacterType type, engine::Vector3 at);
  // The same runner, moving forward at its own speed from now on.
  game::Player& RunningRunner(game::CharacterType type, engine::Vector3 at);
  // A copy of the props template "Props/<name>" at `at`.
  engine::SceneObject& Prop(std::string_view name, engine::Vector3 at);
};

#pragma once

#include <string_view>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/CharacterType.h"
#include "game/Player.h"

// A seeded World at 60 Hz with the game's types, the runner and the props fixtures loaded.
class PropsWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  PropsWorld();
  ~PropsWorld();
  PropsWorld(const PropsWorld&) = delete;
  PropsWorld& operator=(const PropsWorld&) = delete;

  void Frames(int count = 1) { driver.Run(count); }

  // A copy of the runner template at `at`, showing `type`.
  game::Player& Runner(game::CharacterType type, engine::Vector3 at);
  // The same runner, moving forward at its own speed from now on.
  game::Player& RunningRunner(game::CharacterType type, engine::Vector3 at);
  // A copy of the props template "Props/<name>" at `at`.
  engine::SceneObject& Prop(std::string_view name, engine::Vector3 at);

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
};

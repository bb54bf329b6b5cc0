#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

// A World with one object and a float to tween, stepped in frames of `dt` seconds.
class TweenFixture : public testing::Test {
 public:
  World world;
  SceneObject& object = SceneObject::Create("box");
  Transform& transform = object.transform();
  float value = 0.0f;
  std::vector<std::string> log;

  Tween ValueTo(float to, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
  }
  // Logs the tween's callbacks as "name:start", "name:update", "name:complete".
  void Trace(Tween& tween, const std::string& name) {
    tween.OnStart([this, name] { log.push_back(name + ":start"); })
        .OnUpdate([this, name] { log.push_back(name + ":update"); })
        .OnComplete([this, name] { log.push_back(name + ":complete"); });
  }
  void Frames(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
};

}  // namespace engine

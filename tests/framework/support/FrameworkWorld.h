#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "tests/framework/support/CallLog.h"
#include "tests/framework/support/RecordingGamePlayData.h"

// Registers the engine's, the utility's, the framework's and the support's types once.
void RegisterFrameworkTestTypes();

// A fresh World with a recording match logic and a call log, driven frame by frame.
class FrameworkWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  FrameworkWorld();

  // Makes the controller on an inactive object, lets `setup` fill its settings, then activates
  // it: the controller's creation runs Init.
  fw::ApplicationController& Start(
      const std::function<void(fw::ApplicationController&)>& setup = {});

  // An active scene object named `name` carrying a new T.
  template <class T>
  T& Add(const std::string& name) {
    return engine::SceneObject::Create(name).AddComponent<T>();
  }
  // A data asset kept in the World's store.
  template <class T>
  T& AddAsset(const std::string& name) {
    return static_cast<T&>(world.assets().Add(name, engine::MakeObject<T>()));
  }

  void Frames(int count = 1);
  std::int64_t frame() const { return world.clock().frameCount(); }

  CallLog log;
  engine::World world;
  RecordingGamePlayData& logic;
};

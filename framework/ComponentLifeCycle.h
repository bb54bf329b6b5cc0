#pragma once

#include "engine/scene/Component.h"
#include "framework/IApplicationLifeCycle.h"

namespace fw {

// Base of the scene components that take part in the application's callbacks. The application
// controller collects them from the loaded scenes at its Init.
class ComponentLifeCycle : public engine::Component, public IApplicationLifeCycle {
 public:
  void Init() override = 0;
  void OnEnterLobby() override {}
  void OnApplicationUpdate() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}
};

}  // namespace fw

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace vs {

// The save data's base setting.
struct ViewSystemBaseSetting {
  bool UseNavigationSetting = false;  // carried content
  // Expected name of the object that carries the controller; a mismatch only warns.
  std::string ViewControllerObjectPath;
  engine::Ref<engine::SceneObject> UIRoot;       // root canvas template
  engine::Ref<engine::SceneObject> UIRootScene;  // carried content
  float _maxWaitingTime = 1.5f;
  float minimumTimeInterval = 0.2f;
  std::vector<std::string> userBreakPoints;

  // _maxWaitingTime clamped to 0 ... 1 seconds.
  float MaxWaitingTime() const;
  const std::vector<std::string>& breakPoints() const { return userBreakPoints; }
};

}  // namespace vs

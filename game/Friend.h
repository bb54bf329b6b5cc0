#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace game {

// A friend gained by a perfect switch: it pops up over its runner, then follows a seat.
class Friend : public engine::Component {
 public:
  engine::Ref<engine::Transform> followTarget;
  float followSpeed = 10.0f;
  bool isFollowing = false;
  engine::Ref<engine::Animator> stateMachine;

  // Follows `target` after `delay` seconds of scaled time, detached from its parent.
  void Follow(engine::Ref<engine::Transform> target, float delay);
  void Follow(bool active);
  // "FriendGenerate", then a turn from its pop pose to upright, then "Running".
  void GenerateShow();
};

}  // namespace game

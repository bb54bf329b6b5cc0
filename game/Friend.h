#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace game {

// A friend gained by a perfect switch: it pops up over its runner, then follows a seat.
class Friend : public engine::Component {
 public:
  static constexpr engine::Vector3 kPopEulerAngles{-12.715f, 134.605f, -5.992f};
  static constexpr float kTurnDelay = 0.5f;
  static constexpr float kTurnDuration = 0.5f;

  Friend() = default;
  // Copies the settings; a copy neither follows nor shows.
  Friend(const Friend& other);

  engine::Ref<engine::Transform> followTarget;
  float followSpeed = 10.0f;
  bool isFollowing = false;
  engine::Ref<engine::Animator> stateMachine;

  // Follows `target` after `delay` seconds of scaled time, detached from its parent. A new call
  // replaces the previous follow. ArgumentError for a negative or NaN delay or a follow speed
  // that is not finite and 0 or more.
  void Follow(engine::Ref<engine::Transform> target, float delay);
  void Follow(bool active);
  // "FriendGenerate", then a turn from its pop pose to upright, then "Running".
  void GenerateShow();

 private:
  engine::Enumerator FollowRoutine(float delay);

  engine::RoutineHandle followTask_;
  engine::Tween showTween_;
};

}  // namespace game

/*
 * Moves a friend after a target with a routine and plays its entrance with a tween. Both are kept
 * in handles, so a new call can end the earlier run before starting its own.
 */
#include "game/Friend.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/tween/Tweens.h"
#include "utility/GlobalTimer.h"

namespace game {

// The routine handle and the tween are left at their defaults, so a copy holds no grip on the
// original's.
Friend::Friend(const Friend& other)
    : Component(other),
      followTarget(other.followTarget),
      followSpeed(other.followSpeed),
      isFollowing(other.isFollowing),
      stateMachine(other.stateMachine) {}

void Friend::Follow(engine::Ref<engine::Transform> target, float delay) {
  // The negated test also refuses NaN, for which the comparison is false.
  if (!(delay >= 0.0f)) {
    throw engine::ArgumentError("Friend '" + name() + "' needs a follow delay of 0 or more");
  }
  if (!std::isfinite(followSpeed) || followSpeed < 0.0f) {
    throw engine::ArgumentError("Friend '" + name() + "' needs a finite follow speed of 0 or more");
  }
  followTarget = std::move(target);
  isFollowing = true;
  // Without this, two routines would move the same body.
  StopRoutine(followTask_);
  followTask_ = StartRoutine(FollowRoutine(delay));
}

void Friend::Follow(bool active) {
  // Sets just the flag: false ends the loop at its next check, and true starts no routine.
  isFollowing = active;
}

engine::Enumerator Friend::FollowRoutine(float delay) {
  co_yield engine::WaitSeconds{delay};
  transform().SetParent(nullptr, true);
  while (isFollowing) {
    if (followTarget) {
      engine::Transform& body = transform();
      const float step = util::GlobalTimer::deltaTime() * followSpeed;
      // At speed 10, a 0.02 s frame covers a fifth of the remaining gap.
      body.SetPosition(engine::Vector3::Lerp(body.position(), followTarget->position(), step));
    }
    co_yield nullptr;
  }
}

void Friend::GenerateShow() {
  if (!stateMachine) {
    throw engine::NullReferenceError("Friend '" + name() + "' has no animation state machine");
  }
  stateMachine->Play("FriendGenerate");
  showTween_.Kill();
  const engine::Ref<Friend> self(this);
  showTween_ = engine::Tweens::LocalRotate(transform(), engine::Vector3::zero(), kTurnDuration)
                   .From(kPopEulerAngles)
                   .SetDelay(kTurnDelay)
                   .OnComplete([self] {
                     if (self && self->stateMachine) self->stateMachine->Play("Running");
                   });
}

}  // namespace game

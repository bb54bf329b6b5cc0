#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequencePlacement.h"

namespace engine {

// What a content-made tween changes on its target's transform.
enum class TweenProperty {
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  PunchScale,
  PunchPosition,
};

// One tween of a TweenPlayer's sequence, as content writes it.
struct TweenStep {
  SequencePlacement placement = SequencePlacement::Append;
  float at = 0.0f;  // for Insert: the time on the sequence's timeline
  Ref<SceneObject> target;
  TweenProperty property = TweenProperty::LocalPosition;
  Vector3 value;  // the end, Euler degrees for rotations, the swing for punches
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
};

}  // namespace engine

#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WaitForTween.h"

namespace engine {

class Object;
class Transform;

// Makes tweens in the current World (InvalidOperationError without one). Each starts on the
// next tween phase (this frame's, when made before it) with the default ease, out-quad, and
// reads its start value when its delay ends. Durations must be finite and 0 or more, ends
// finite (ArgumentError otherwise); a tween of 0 s reaches its end on its first frame.
// Transform tweens stop, untouched, once the transform's object is gone.
class Tweens {
 public:
  // World position, whole or one axis.
  static Tween Move(Transform& target, Vector3 to, float duration);
  static Tween MoveX(Transform& target, float to, float duration);
  static Tween MoveY(Transform& target, float to, float duration);
  static Tween MoveZ(Transform& target, float to, float duration);
  // Local position, whole or one axis.
  static Tween LocalMove(Transform& target, Vector3 to, float duration);
  static Tween LocalMoveX(Transform& target, float to, float duration);
  static Tween LocalMoveY(Transform& target, float to, float duration);
  static Tween LocalMoveZ(Transform& target, float to, float duration);
  // World or local rotation to Euler degrees, the shortest way.
  static Tween Rotate(Transform& target, Vector3 eulerDegrees, float duration);
  static Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration);
  static Tween Scale(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  // Swings the local scale or local position by up to `punch` and back to where it started:
  // `vibrato` full swings (0 or more; ArgumentError when negative), `elasticity` how far
  // (0 to 1, clamped; ArgumentError for NaN) they swing back past the start.
  static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  static Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  // A value read and written through a getter and a setter (ArgumentError when either is
  // empty). SetTarget ties it to an object's life.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration);

  // An empty sequence; fill it before the tween phase, or it completes at once.
  static Sequence NewSequence();
  // Kills every tween whose target is `target` (transform tweens: its transform).
  static void Kill(const Object& target, bool complete = false);
};

}  // namespace engine

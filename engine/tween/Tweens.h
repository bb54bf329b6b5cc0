#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/InplaceFunction.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/WaitForTween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Transform;

// Makes tweens in the current World (InvalidOperationError without one). Each starts on the
// next tween phase (this frame's, when made before it) with the default ease, out-quad, and
// reads its start value when its delay ends. Durations must be finite and 0 or more, ends
// finite (ArgumentError otherwise); a tween of 0 s reaches its end on its first frame.
// Transform and UI tweens stop, untouched, once their component is gone.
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
  // A group's alpha, or the alpha of a graphic's colour (images, texts).
  static Tween Fade(CanvasGroup& target, float to, float duration);
  static Tween Fade(Graphic& target, float to, float duration);
  // A graphic's whole colour.
  static Tween ToColor(Graphic& target, Color to, float duration);
  // A layout rectangle's anchored position, whole or its y.
  static Tween MoveAnchored(RectTransform& target, Vector2 to, float duration);
  static Tween MoveAnchoredY(RectTransform& target, float to, float duration);
  // A value (a float, Vector2, Vector3 or Color) read and written through a getter and a
  // setter (ArgumentError when either is empty). SetTarget ties it to an object's life.
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, float to, float duration) {
    return ValueTween<float>(std::move(getter), std::move(setter), to, duration);
  }
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, Vector2 to, float duration) {
    return ValueTween<Vector2>(std::move(getter), std::move(setter), to, duration);
  }
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, Vector3 to, float duration) {
    return ValueTween<Vector3>(std::move(getter), std::move(setter), to, duration);
  }
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, Color to, float duration) {
    return ValueTween<Color>(std::move(getter), std::move(setter), to, duration);
  }

  // An empty sequence; fill it before the tween phase, or it completes at once.
  static Sequence NewSequence();
  // Kills every tween whose target is `target` (transform tweens: its transform).
  static void Kill(const Object& target, bool complete = false);

 private:
  // The getter and setter go straight into the record's functions, stored in place unless
  // they are large, so a frame's write is one indirect call.
  template <class V, class Getter, class Setter>
  static Tween ValueTween(Getter getter, Setter setter, V to, float duration) {
    const bool empty = IsEmpty(getter) || IsEmpty(setter);
    return MakeValue(
        kTweenChannels<V>, ToTweenValue(to), duration, empty,
        [getter = std::move(getter)] { return ToTweenValue(static_cast<V>(getter())); },
        [setter = std::move(setter)](const TweenValue& v) { setter(FromTweenValue<V>(v)); });
  }
  template <class F>
  static bool IsEmpty(const F& callable) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
      return !static_cast<bool>(callable);
    } else {
      return false;
    }
  }
  static Tween MakeValue(int channels, const TweenValue& to, float duration, bool empty,
                         InplaceFunction<TweenValue()> read,
                         InplaceFunction<void(const TweenValue&)> write);
};

}  // namespace engine

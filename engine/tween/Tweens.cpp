/*
 * Builds tweens: each factory call becomes a filled-in record in the current World's TweenSystem,
 * and the caller gets a handle to it. Make checks the numbers, creates the record and binds the
 * handle; OnComponent then stores the target with a read and a write closure. The component is
 * neither read nor written here, since the closures run later, when the system advances the tween.
 * They hold a Ref to the component, and the transform ones also carry member function pointers, so
 * world and local variants share one body. MakeValue stores closures without a target, and
 * sequences skip Make altogether.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Read = InplaceFunction<TweenValue()>;
using Write = InplaceFunction<void(const TweenValue&)>;
using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);
using RotationGetter = Quaternion (Transform::*)() const;
using RotationSetter = void (Transform::*)(Quaternion);

// Lies outside 0 to 2, so it can't be mistaken for an axis index.
constexpr int kWhole = -1;

// A new record with its end and duration checked; the caller fills in the rest.
TweenRecord& Make(TweenKind kind, int channels, const TweenValue& to, float duration,
                  Tween& tween) {
  // All checks come before Create, so a rejected call leaves no half-filled record listed to run.
  // The isfinite test also catches NaN, which would pass a plain `duration < 0` check.
  if (!std::isfinite(duration) || duration < 0.0f) {
    throw ArgumentError("a tween's duration must be a finite number of seconds, 0 or more");
  }
  // Looks only at the channels in use; the rest of `to` is padding.
  for (int i = 0; i < channels; ++i) {
    if (!std::isfinite(to[i])) throw ArgumentError("a tween's end value must be finite");
  }
  TweenSystem& system = TweenSystem::Current();
  const std::uint32_t slot = system.Create(kind);
  // The generation was read just after Create, so Find can't return null here. The reference stays
  // valid when later tweens grow the pool, because records never move.
  TweenRecord& record = *system.Find(slot, system.generation(slot));
  record.channels = static_cast<std::uint8_t>(channels);
  record.more->to = to;
  record.duration = duration;
  // A duration of 0.5 s gives 2 per second. Zero seconds gives 0 rather than a division by zero,
  // so this rate alone can't bring such a tween to its end.
  record.perSecond = duration > 0.0f ? 1.0f / duration : 0.0f;
  tween = Tween(system, slot);
  return record;
}

// Ties the record to the component itself, not to its scene object, so Tweens::Kill has to be
// given that same component. hasTarget is stored beside the Ref because a Ref whose object has
// gone looks like one that was never set; tweens from MakeValue leave both alone.
TweenRecord& OnComponent(TweenRecord& record, Component& target, Read read, Write write) {
  record.target = Ref<Object>(static_cast<Object&>(target));
  record.hasTarget = true;
  record.more->read = std::move(read);
  record.write = std::move(write);
  return record;
}

// A position, a scale or one axis of either: `axis` is 0, 1, 2, or kWhole for all three.
TweenRecord& VectorTween(Transform& target, Vector3 to, int axis, float duration, Getter get,
                         Setter set, TweenKind kind, Tween& tween) {
  // A single axis travels in channel 0 whichever axis it is: MoveY to 5 has one channel and the
  // end {5, 0, 0, 0}, and the closures map channel 0 back to y.
  const int channels = axis == kWhole ? 3 : 1;
  const TweenValue end = axis == kWhole ? TweenValue{to.x, to.y, to.z, 0.0f}
                                        : TweenValue{(&to.x)[axis], 0.0f, 0.0f, 0.0f};
  TweenRecord& record = Make(kind, channels, end, duration, tween);
  const Ref<Transform> ref(target);
  Read read = [ref, get, axis] {
    const Vector3 v = ((*ref).*get)();
    if (axis == kWhole) return TweenValue{v.x, v.y, v.z, 0.0f};
    return TweenValue{(&v.x)[axis], 0.0f, 0.0f, 0.0f};
  };
  // For one axis the current vector is read again on each write and only that component replaced.
  // MoveX and MoveY can therefore run together on one transform, and changes made elsewhere to the
  // other axes survive.
  Write write = [ref, get, set, axis](const TweenValue& value) {
    Vector3 v{value[0], value[1], value[2]};
    if (axis != kWhole) {
      v = ((*ref).*get)();
      (&v.x)[axis] = value[0];
    }
    ((*ref).*set)(v);
  };
  return OnComponent(record, target, std::move(read), std::move(write));
}

Tween Vector(Transform& target, Vector3 to, int axis, float duration, Getter get, Setter set) {
  Tween tween;
  VectorTween(target, to, axis, duration, get, set, TweenKind::Value, tween);
  return tween;
}

// Only end[axis] is set, which is enough because VectorTween reads no other component when given
// an axis.
Tween Axis(Transform& target, float to, int axis, float duration, Getter get, Setter set) {
  Vector3 end;
  (&end.x)[axis] = to;
  return Vector(target, end, axis, duration, get, set);
}

// The record's end holds three Euler angles in degrees, while the closures exchange quaternions in
// all four values. The two must not be mixed: TweenKind::Rotation tells the system that `to` is in
// a different form from what `read` returns.
Tween Rotation(Transform& target, Vector3 degrees, float duration, RotationGetter get,
               RotationSetter set) {
  Tween tween;
  TweenRecord& record =
      Make(TweenKind::Rotation, 3, {degrees.x, degrees.y, degrees.z, 0.0f}, duration, tween);
  const Ref<Transform> ref(target);
  Read read = [ref, get] {
    const Quaternion q = ((*ref).*get)();
    return TweenValue{q.x, q.y, q.z, q.w};
  };
  Write write = [ref, set](const TweenValue& v) { ((*ref).*set)({v[0], v[1], v[2], v[3]}); };
  OnComponent(record, target, std::move(read), std::move(write));
  return tween;
}

Tween Punch(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity,
            Getter get, Setter set) {
  // Checked ahead of VectorTween for the same reason as the duration: nothing has been created yet
  // if this throws.
  if (vibrato < 0) throw ArgumentError("a punch's vibrato must be 0 or more");
  if (std::isnan(elasticity)) throw ArgumentError("a punch's elasticity must be a number");
  Tween tween;
  // For this kind `to` holds the punch offset, not a place to arrive at.
  TweenRecord& record =
      VectorTween(target, punch, kWhole, duration, get, set, TweenKind::Punch, tween);
  record.more->vibrato = vibrato;
  // An elasticity of 1.5 becomes 1 and -0.2 becomes 0. NaN had to be refused above, since clamp
  // would pass it through.
  record.more->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return tween;
}

}  // namespace

Tween Tweens::Move(Transform& target, Vector3 to, float duration) {
  return Vector(target, to, kWhole, duration, &Transform::position, &Transform::SetPosition);
}

Tween Tweens::MoveX(Transform& target, float to, float duration) {
  return Axis(target, to, 0, duration, &Transform::position, &Transform::SetPosition);
}

Tween Tweens::MoveY(Transform& target, float to, float duration) {
  return Axis(target, to, 1, duration, &Transform::position, &Transform::SetPosition);
}

Tween Tweens::MoveZ(Transform& target, float to, float duration) {
  return Axis(target, to, 2, duration, &Transform::position, &Transform::SetPosition);
}

Tween Tweens::LocalMove(Transform& target, Vector3 to, float duration) {
  return Vector(target, to, kWhole, duration, &Transform::localPosition,
                &Transform::SetLocalPosition);
}

Tween Tweens::LocalMoveX(Transform& target, float to, float duration) {
  return Axis(target, to, 0, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween Tweens::LocalMoveY(Transform& target, float to, float duration) {
  return Axis(target, to, 1, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween Tweens::LocalMoveZ(Transform& target, float to, float duration) {
  return Axis(target, to, 2, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween Tweens::Rotate(Transform& target, Vector3 eulerDegrees, float duration) {
  return Rotation(target, eulerDegrees, duration, &Transform::rotation, &Transform::SetRotation);
}

Tween Tweens::LocalRotate(Transform& target, Vector3 eulerDegrees, float duration) {
  return Rotation(target, eulerDegrees, duration, &Transform::localRotation,
                  &Transform::SetLocalRotation);
}

Tween Tweens::Scale(Transform& target, Vector3 to, float duration) {
  return Vector(target, to, kWhole, duration, &Transform::localScale, &Transform::SetLocalScale);
}

// One number for all three axes: 2 ends at (2, 2, 2), even if the start was uneven.
Tween Tweens::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vector3{to, to, to}, duration);
}

Tween Tweens::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato,
                         float elasticity) {
  return Punch(target, punch, duration, vibrato, elasticity, &Transform::localScale,
               &Transform::SetLocalScale);
}

Tween Tweens::PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
  return Punch(target, punch, duration, vibrato, elasticity, &Transform::localPosition,
               &Transform::SetLocalPosition);
}

// The caller works out `empty` before wrapping its getter and setter, because the wrapping lambdas
// are never empty themselves and a test here would find nothing. No target is set, so the closures
// must stay callable until the tween ends or SetTarget ties it to an object.
Tween Tweens::MakeValue(int channels, const TweenValue& to, float duration, bool empty,
                        InplaceFunction<TweenValue()> read,
                        InplaceFunction<void(const TweenValue&)> write) {
  if (empty) throw ArgumentError("a value tween needs a getter and a setter");
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, channels, to, duration, tween);
  record.more->read = std::move(read);
  record.write = std::move(write);
  return tween;
}

Tween Tweens::Fade(CanvasGroup& target, float to, float duration) {
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, 1, ToTweenValue(to), duration, tween);
  const Ref<CanvasGroup> ref(target);
  OnComponent(
      record, target, [ref] { return ToTweenValue(ref->alpha()); },
      [ref](const TweenValue& v) { ref->SetAlpha(v[0]); });
  return tween;
}

Tween Tweens::Fade(Graphic& target, float to, float duration) {
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, 1, ToTweenValue(to), duration, tween);
  const Ref<Graphic> ref(target);
  OnComponent(
      record, target, [ref] { return ToTweenValue(ref->color().a); },
      [ref](const TweenValue& v) {
        // Starts from the colour of the moment, so only alpha is the tween's. With the graphic at
        // (1, 0.5, 0, 1), a value of 0.25 writes (1, 0.5, 0, 0.25), and a colour change made
        // during the fade is kept.
        Color color = ref->color();
        color.a = v[0];
        ref->SetColor(color);
      });
  return tween;
}

// Drives alpha as well as red, green and blue. Run beside a Fade on the same graphic, both write
// alpha each frame and the later write wins.
Tween Tweens::ToColor(Graphic& target, Color to, float duration) {
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, 4, ToTweenValue(to), duration, tween);
  const Ref<Graphic> ref(target);
  OnComponent(
      record, target, [ref] { return ToTweenValue(ref->color()); },
      [ref](const TweenValue& v) { ref->SetColor(FromTweenValue<Color>(v)); });
  return tween;
}

Tween Tweens::MoveAnchored(RectTransform& target, Vector2 to, float duration) {
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, 2, ToTweenValue(to), duration, tween);
  const Ref<RectTransform> ref(target);
  OnComponent(
      record, target, [ref] { return ToTweenValue(ref->anchoredPosition()); },
      [ref](const TweenValue& v) { ref->SetAnchoredPosition(FromTweenValue<Vector2>(v)); });
  return tween;
}

Tween Tweens::MoveAnchoredY(RectTransform& target, float to, float duration) {
  Tween tween;
  TweenRecord& record = Make(TweenKind::Value, 1, ToTweenValue(to), duration, tween);
  const Ref<RectTransform> ref(target);
  OnComponent(
      record, target, [ref] { return ToTweenValue(ref->anchoredPosition().y); },
      [ref](const TweenValue& v) {
        // Takes x afresh on each write, so something else may move the rectangle sideways
        // meanwhile.
        ref->SetAnchoredPosition({ref->anchoredPosition().x, v[0]});
      });
  return tween;
}

// Bypasses Make because a sequence has no end value, duration or closures of its own; its length
// comes from the items added to it.
Sequence Tweens::NewSequence() {
  TweenSystem& system = TweenSystem::Current();
  return Sequence(system, system.Create(TweenKind::Sequence));
}

// Looks the system up instead of calling Current(), which would create one just to find nothing to
// kill. With no World or no system there are no tweens, so the call does nothing.
void Tweens::Kill(const Object& target, bool complete) {
  if (World* world = World::Current()) {
    if (auto* system = world->FindSystem<TweenSystem>()) system->KillTarget(target, complete);
  }
}

}  // namespace engine

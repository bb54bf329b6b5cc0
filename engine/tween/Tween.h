#pragma once

#include <cstdint>

#include "engine/core/InplaceFunction.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenToken.h"

namespace engine {

class Curve;
class Object;
class TweenSystem;
struct TweenRecord;
class WaitForTween;

// A handle to a tween (or a sequence) of the current World's tween system. It stays safe
// after the tween, or the World, is gone: queries then read false and Kill does nothing.
// Setters are for live tweens (InvalidOperationError otherwise; sequences have no ease,
// from-value, relative end or target) and return the handle so
// they chain: Tweens::Move(t, to, 1).SetDelay(0.5f).SetEase(Ease::OutCubic).OnComplete(...).
// A tween is killed when it completes unless SetAutoKill(false) keeps it for a Restart.
// Main thread only.
class Tween {
 public:
  // No tween.
  Tween() = default;
  Tween(const Tween& other);
  Tween(Tween&& other) noexcept;
  Tween& operator=(Tween other) noexcept;
  ~Tween() { TweenToken::Release(token_); }

  bool empty() const { return token_ == nullptr; }
  // Not killed: a kept tween stays active after it completes.
  bool IsActive() const;
  // Reached its end (and still kept, or still in its sequence).
  bool IsComplete() const;
  // Active and not complete: what a wait for completion waits on.
  bool IsPlaying() const;
  // Delay plus duration; for a sequence, the end of its last item too. 0 once gone.
  float length() const;

  // Seconds before the tween starts; ArgumentError for negative or non-finite ones.
  Tween& SetDelay(float seconds);
  // The default is Ease::OutQuad.
  Tween& SetEase(Ease ease);
  // How far back eases overshoot; ArgumentError when not finite.
  Tween& SetOvershoot(float overshoot);
  // Progress read from `curve` at the normalised time [0, 1] instead of a named ease; a
  // curve that ends at 0 brings the value back to where it started.
  Tween& SetEase(const Curve& curve);
  // Start values, written at once; the tween goes from them to its end. ArgumentError when
  // the value has the wrong number of channels or is not finite; a rotation takes Euler
  // degrees.
  Tween& From(float value);
  Tween& From(Vector2 value);
  Tween& From(Vector3 value);
  Tween& From(Color value);
  // The end is start + the given value (for rotations, turned by it about the local axes).
  Tween& SetRelative(bool relative = true);
  // Advances by real time, whatever the time scale.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // False keeps the tween after completion so it can be restarted; Kill releases it.
  Tween& SetAutoKill(bool autoKill);
  // The tween stops, without its callbacks, once `target` is gone.
  Tween& SetTarget(Object& target);
  // Once, as the delay ends (again after a Restart).
  Tween& OnStart(InplaceFunction<void()> callback);
  // After each write of the value.
  Tween& OnUpdate(InplaceFunction<void()> callback);
  // After the final write.
  Tween& OnComplete(InplaceFunction<void()> callback);

  // Stops the tween; with `complete` it first jumps to the end and completes.
  void Kill(bool complete = false);
  // Rewinds to the start values and plays again, delay included. False when gone.
  bool Restart();
  // For engine routines: `co_yield tween.WaitForCompletion();` resumes once the tween is no
  // longer playing (completed or killed).
  WaitForTween WaitForCompletion() const;

  bool operator==(const Tween&) const = default;

  // A handle to the live record in `slot` (for the tween makers).
  Tween(TweenSystem& system, std::uint32_t slot);

 protected:
  friend class Sequence;

  TweenSystem* system() const { return token_ != nullptr ? token_->system() : nullptr; }
  const TweenRecord* Find() const;
  // The live record; InvalidOperationError when gone.
  TweenRecord& Live() const;
  // The same, for setters of tweened values: InvalidOperationError for a sequence.
  TweenRecord& LiveValue() const;
  Tween& SetFrom(const float* channels, int count);

  TweenToken* token_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine

/*
 * Builds a sequence by handing tweens to the TweenSystem with a placement and a time. Callbacks
 * and intervals take the same path: each becomes a tween of kind Callback, with a duration of 0
 * for a callback and the pause's length for an interval. Times are checked before a tween is
 * created, so a bad one leaves nothing behind.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Returns the value unchanged, or throws for NaN, infinity and negatives; `what` opens the
// message.
float CheckedTime(float seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw ArgumentError(std::string(what) + " must be a finite number of seconds, 0 or more");
  }
  return seconds;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  return Add(tween, SequencePlacement::Append, 0.0f);
}

Sequence& Sequence::Join(const Tween& tween) {
  return Add(tween, SequencePlacement::Join, 0.0f);
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  return Add(tween, SequencePlacement::Insert, CheckedTime(at, "a sequence time"));
}

Sequence& Sequence::AppendCallback(InplaceFunction<void()> callback) {
  return AddCallback(NewCallback(std::move(callback), 0.0f), SequencePlacement::Append, 0.0f);
}

Sequence& Sequence::InsertCallback(float at, InplaceFunction<void()> callback) {
  const float time = CheckedTime(at, "a sequence time");
  return AddCallback(NewCallback(std::move(callback), 0.0f), SequencePlacement::Insert, time);
}

Sequence& Sequence::AppendInterval(float seconds) {
  const float length = CheckedTime(seconds, "an interval");
  // An interval is a callback tween with nothing to call, which only takes up time.
  return AddCallback(NewCallback(nullptr, length), SequencePlacement::Append, 0.0f);
}

Sequence& Sequence::Add(const Tween& tween, SequencePlacement placement, float at) {
  Live();
  // The tween's token must equal the sequence's own before its slot and generation are passed on.
  if (tween.token_ != token_) throw InvalidOperationError("the tween is no longer active");
  system()->Add(slot_, generation_, tween.slot_, tween.generation_, placement, at);
  return *this;
}

// A callback that cannot join the sequence must not fire on its own.
Sequence& Sequence::AddCallback(Tween callback, SequencePlacement placement, float at) {
  try {
    return Add(callback, placement, at);
  } catch (...) {
    callback.Kill();
    throw;
  }
}

Tween Sequence::NewCallback(InplaceFunction<void()> callback, float seconds) {
  Live();
  TweenSystem& owner = *system();
  const std::uint32_t slot = owner.Create(TweenKind::Callback);
  // The slot was just created, so its current generation is the one to look it up by.
  TweenRecord& record = *owner.Find(slot, owner.generation(slot));
  record.duration = seconds;
  record.more->onComplete = std::move(callback);
  return Tween(owner, slot);
}

}  // namespace engine

#pragma once

#include "engine/core/InplaceFunction.h"
#include "engine/tween/SequencePlacement.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween that plays other tweens on one timeline. Append puts an item after the current
// end, Join starts it with the item added last, Insert at a time of the timeline. Items'
// own delays count inside their place. Added tweens belong to the sequence from then on:
// they play, restart and die with it and no longer run on their own. Adding to a sequence
// that is already running is allowed; an item never starts in the sequence's past, so one
// placed earlier than the sequence's current time starts now. Errors: InvalidOperationError
// when the sequence or the tween is gone or the tween is already in a sequence,
// ArgumentError for a sequence put inside itself or a bad time.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  // A callback at the current end / at a time of the timeline.
  Sequence& AppendCallback(InplaceFunction<void()> callback);
  Sequence& InsertCallback(float at, InplaceFunction<void()> callback);
  // Empty time at the end.
  Sequence& AppendInterval(float seconds);

 private:
  friend class Tweens;
  using Tween::Tween;

  Sequence& Add(const Tween& tween, SequencePlacement placement, float at);
  Sequence& AddCallback(Tween callback, SequencePlacement placement, float at);
  Tween NewCallback(InplaceFunction<void()> callback, float seconds);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCurve.h"
#include "engine/tween/TweenValue.h"

namespace engine {

inline constexpr std::uint32_t kNoTweenSlot = ~std::uint32_t{0};

// What a record plays.
enum class TweenKind : std::uint8_t {
  Value,     // `channels` channels from start to end
  Rotation,  // a quaternion, the shortest way; `to` holds Euler degrees
  Punch,     // start + to x a fading wave; ends where it started
  Sequence,  // the items below on one timeline
  Callback,  // a point (or an interval) of a sequence's timeline
};

// An item of a sequence: the record and where on the timeline it starts.
struct SequenceItem {
  std::uint32_t slot = kNoTweenSlot;
  std::uint32_t generation = 0;
  double offset = 0.0;
};

// What a record keeps besides the members its frames read: read when a tween starts, ends
// or is set up.
struct TweenDetails {
  TweenValue from{};
  TweenValue to{};
  TweenCurve curve;
  int vibrato = 10;
  float elasticity = 1.0f;
  InplaceFunction<TweenValue()> read;
  InplaceFunction<void()> onStart;
  InplaceFunction<void()> onComplete;
  std::vector<SequenceItem> items;
  double lastOffset = 0.0;  // where the last added item starts; joins start there too
};

// One tween or sequence of a TweenSystem's pool. Free records keep their buffers for reuse; the
// details sit beside the records, one each, made with them.
// The members a running tween reads every frame come first and the rest sit apart, so a frame
// touches few cache lines per tween: a started value tween without an update callback reads
// the first two.
struct alignas(64) TweenRecord {
  enum class State : std::uint8_t { Free, Alive, Killed };

  State state = State::Free;
  TweenKind kind = TweenKind::Value;
  std::uint8_t channels = 1;
  Ease ease = Ease::OutQuad;
  bool started = false;
  bool completed = false;
  bool captured = false;  // start and end are known
  bool autoKill = true;
  bool ignoreTimeScale = false;
  bool relative = false;
  bool hasFrom = false;
  bool hasTarget = false;
  bool curved = false;    // eased by the details' curve instead of `ease`
  bool updating = false;  // has an update callback
  std::uint32_t generation = 0;
  std::uint32_t parent = kNoTweenSlot;
  float duration = 0.0f;
  float perSecond = 0.0f;  // 1 / duration, so frames multiply; 0 for a duration of 0
  float delay = 0.0f;
  float overshoot = kDefaultOvershoot;
  double time = 0.0;  // on the record's own timeline, delay included
  TweenValue start{};
  TweenValue end{};
  InplaceFunction<void(const TweenValue&)> write;

  InplaceFunction<void()> onUpdate;
  Ref<Object> target;
  TweenDetails* more = nullptr;
};

}  // namespace engine

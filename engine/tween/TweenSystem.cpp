#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/PunchWave.h"

namespace engine {
namespace {

// Frame times are floats summed in doubles: a tween of 0.5 s at 60 frames a second ends on its
// 30th frame, not one frame late for a rounding error.
constexpr double kTimeTolerance = 1e-6;

using State = TweenRecord::State;

Quaternion AsQuaternion(const TweenValue& v) {
  return {v[0], v[1], v[2], v[3]};
}

TweenValue AsValue(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

TweenValue EulerValue(const TweenValue& degrees) {
  return AsValue(Quaternion::Euler(degrees[0], degrees[1], degrees[2]));
}

bool TargetAlive(const TweenRecord& record) {
  return !record.hasTarget || static_cast<bool>(record.target);
}

}  // namespace

TweenSystem::TweenSystem() : clock_(World::Get().clock()), token_(new TweenToken(*this)) {}

TweenSystem::~TweenSystem() {
  token_->Revoke();
  TweenToken::Release(token_);
}

TweenSystem& TweenSystem::Current() {
  return World::Get().GetOrAddSystem<TweenSystem>();
}

void TweenSystem::OnTweens() {
  const double scaled = clock_.deltaTime();
  const double unscaled = clock_.unscaledDeltaTime();
  const std::size_t end = running_.size();
  for (std::size_t i = 0; i < end; ++i) {
    const std::uint32_t slot = running_[i];
    const TweenRecord& record = records_[slot];
    if (record.state != State::Alive || record.parent != kNoTweenSlot || record.completed) {
      continue;
    }
    GoTo(slot, record.generation, record.time + (record.ignoreTimeScale ? unscaled : scaled));
  }
  Sweep();
}

std::uint32_t TweenSystem::Create(TweenKind kind) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  TweenRecord& record = records_[slot];
  record.state = State::Alive;
  record.kind = kind;
  running_.push_back(slot);
  return slot;
}

TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= records_.size()) return nullptr;
  TweenRecord& record = records_[slot];
  return record.generation == generation && record.state == State::Alive ? &record : nullptr;
}

const TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

void TweenSystem::Kill(std::uint32_t slot, std::uint32_t generation, bool complete) {
  TweenRecord* record = Find(slot, generation);
  if (record == nullptr) return;
  if (complete && !record->completed) {
    GoTo(slot, generation, std::max(Length(slot), record->time));
    if (Find(slot, generation) == nullptr) return;
  }
  MarkKilled(slot);
}

bool TweenSystem::Restart(std::uint32_t slot, std::uint32_t generation) {
  if (Find(slot, generation) == nullptr) return false;
  Rewind(slot);
  return true;
}

void TweenSystem::ApplyFrom(std::uint32_t slot) {
  TweenRecord& record = records_[slot];
  record.hasFrom = true;
  if (record.started) Capture(record);
  if (!TargetAlive(record)) return;
  record.write(record.kind == TweenKind::Rotation ? EulerValue(record.from) : record.from);
}

void TweenSystem::Add(std::uint32_t sequence, std::uint32_t sequenceGeneration, std::uint32_t item,
                      std::uint32_t itemGeneration, SequencePlacement placement, double at) {
  TweenRecord* owner = Find(sequence, sequenceGeneration);
  TweenRecord* added = Find(item, itemGeneration);
  if (owner == nullptr) throw InvalidOperationError("the sequence is no longer active");
  if (added == nullptr) throw InvalidOperationError("the tween is no longer active");
  if (added->parent != kNoTweenSlot)
    throw InvalidOperationError("the tween is already in a sequence");
  if (IsWithin(sequence, item)) throw ArgumentError("a sequence cannot contain itself");
  double offset = at;
  if (placement == SequencePlacement::Append) offset = Length(sequence) - owner->delay;
  if (placement == SequencePlacement::Join) offset = owner->lastOffset;
  const double now = owner->started ? owner->time - owner->delay : 0.0;
  offset = std::max(offset, now);
  added->parent = sequence;
  added->time = 0.0;
  added->started = false;
  added->completed = false;
  owner->items.push_back({item, itemGeneration, offset});
  owner->lastOffset = offset;
  listChanged_ = true;
}

double TweenSystem::Length(std::uint32_t slot) const {
  const TweenRecord& record = records_[slot];
  if (record.kind != TweenKind::Sequence) return record.delay + record.duration;
  double end = 0.0;
  for (const SequenceItem& item : record.items) {
    if (Find(item.slot, item.generation) != nullptr) {
      end = std::max(end, item.offset + Length(item.slot));
    }
  }
  return record.delay + end;
}

void TweenSystem::KillTarget(const Object& target, bool complete) {
  for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
    const TweenRecord& record = records_[slot];
    if (record.state == State::Alive && record.hasTarget && record.target.get() == &target) {
      Kill(slot, record.generation, complete);
    }
  }
}

void TweenSystem::GoTo(std::uint32_t slot, std::uint32_t generation, double time) {
  if (records_[slot].kind == TweenKind::Sequence) {
    GoToSequence(slot, generation, time);
  } else {
    GoToLeaf(slot, generation, time);
  }
}

void TweenSystem::GoToLeaf(std::uint32_t slot, std::uint32_t generation, double time) {
  TweenRecord& record = records_[slot];
  record.time = time;
  if (time + kTimeTolerance < record.delay) return;
  const bool hasValue = record.kind != TweenKind::Callback;
  if (hasValue && !TargetAlive(record)) return MarkKilled(slot);
  if (!record.started) {
    record.started = true;
    if (hasValue && !record.captured) Capture(record);
    if (!Call(record.onStart, slot, generation)) return;
  }
  const double local = time - record.delay;
  const bool done = local + kTimeTolerance >= record.duration;
  if (hasValue) {
    if (!TargetAlive(record)) return MarkKilled(slot);
    Write(record, done ? 1.0f : static_cast<float>(local / record.duration));
    if (!Call(record.onUpdate, slot, generation)) return;
  }
  if (done && !record.completed) Finish(slot, generation);
}

void TweenSystem::GoToSequence(std::uint32_t slot, std::uint32_t generation, double time) {
  TweenRecord& record = records_[slot];
  record.time = time;
  if (time + kTimeTolerance < record.delay) return;
  if (!record.started) {
    record.started = true;
    if (!Call(record.onStart, slot, generation)) return;
  }
  const double local = time - record.delay;
  // Items added by callbacks during this pass start from the next one.
  const std::size_t count = record.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SequenceItem item = record.items[i];
    const TweenRecord* child = Find(item.slot, item.generation);
    if (child == nullptr || child->completed) continue;
    const double childTime = local - item.offset;
    if (childTime + kTimeTolerance < 0.0) continue;
    GoTo(item.slot, item.generation, std::max(childTime, 0.0));
    if (Find(slot, generation) == nullptr) return;
  }
  if (!Call(record.onUpdate, slot, generation)) return;
  if (!record.completed && time + kTimeTolerance >= Length(slot)) Finish(slot, generation);
}

void TweenSystem::Finish(std::uint32_t slot, std::uint32_t generation) {
  TweenRecord& record = records_[slot];
  record.completed = true;
  if (!Call(record.onComplete, slot, generation)) return;
  // A completion callback may have restarted the tween.
  if (record.completed && record.autoKill && record.parent == kNoTweenSlot) MarkKilled(slot);
}

bool TweenSystem::Call(const std::function<void()>& callback, std::uint32_t slot,
                       std::uint32_t generation) {
  if (callback) {
    try {
      callback();
    } catch (const std::exception& error) {
      Log::Exception(error);
    } catch (...) {
      Log::Error("A tween callback raised an error that is not a std::exception");
    }
  }
  return Find(slot, generation) != nullptr;
}

void TweenSystem::Capture(TweenRecord& record) {
  record.captured = true;
  switch (record.kind) {
    case TweenKind::Value:
      record.start = record.hasFrom ? record.from : record.read();
      record.end = record.to;
      if (record.relative) {
        for (int i = 0; i < record.channels; ++i) record.end[i] = record.start[i] + record.to[i];
      }
      break;
    case TweenKind::Rotation: {
      record.start = record.hasFrom ? EulerValue(record.from) : record.read();
      Quaternion end = Quaternion::Euler(record.to[0], record.to[1], record.to[2]);
      if (record.relative) end = AsQuaternion(record.start) * end;
      // The shortest way: both ends on the same half of the sphere.
      if (Quaternion::Dot(AsQuaternion(record.start), end) < 0.0f) {
        end = {-end.x, -end.y, -end.z, -end.w};
      }
      record.end = AsValue(end);
      break;
    }
    case TweenKind::Punch:
      record.start = record.read();
      record.end = record.start;
      break;
    case TweenKind::Sequence:
    case TweenKind::Callback:
      break;
  }
}

void TweenSystem::Write(TweenRecord& record, float t) {
  const bool curved = record.curve.has_value();
  float eased;
  if (curved) {
    eased = record.curve->Evaluate(t);
  } else {
    eased = t >= 1.0f ? 1.0f : EaseValue(record.ease, t, record.overshoot);
  }
  TweenValue value = record.start;
  switch (record.kind) {
    case TweenKind::Value:
      for (int i = 0; i < record.channels; ++i) {
        value[i] += (record.end[i] - record.start[i]) * eased;
      }
      break;
    case TweenKind::Rotation:
      if (curved || t < 1.0f) {
        value = AsValue(Quaternion::SlerpUnclamped(AsQuaternion(record.start),
                                                   AsQuaternion(record.end), eased));
      } else {
        value = record.end;
      }
      break;
    case TweenKind::Punch:
      if (t < 1.0f) {
        const float wave = PunchWave(eased, record.vibrato, record.elasticity);
        for (int i = 0; i < record.channels; ++i) value[i] += record.to[i] * wave;
      }
      break;
    case TweenKind::Sequence:
    case TweenKind::Callback:
      return;
  }
  record.write(value);
}

void TweenSystem::Rewind(std::uint32_t slot) {
  TweenRecord& record = records_[slot];
  record.time = 0.0;
  record.started = false;
  record.completed = false;
  if (record.kind == TweenKind::Sequence) {
    // Later items first, so the earliest item's start values are the ones left showing.
    for (auto item = record.items.rbegin(); item != record.items.rend(); ++item) {
      if (Find(item->slot, item->generation) != nullptr) Rewind(item->slot);
    }
  } else if (record.captured && TargetAlive(record) && record.kind != TweenKind::Callback) {
    Write(record, 0.0f);
  }
}

void TweenSystem::MarkKilled(std::uint32_t slot) {
  TweenRecord& record = records_[slot];
  if (record.state != State::Alive) return;
  record.state = State::Killed;
  pendingFree_.push_back(slot);
  listChanged_ = true;
  for (const SequenceItem& item : record.items) {
    if (Find(item.slot, item.generation) != nullptr) MarkKilled(item.slot);
  }
}

bool TweenSystem::IsWithin(std::uint32_t slot, std::uint32_t ancestor) const {
  for (std::uint32_t at = slot; at != kNoTweenSlot; at = records_[at].parent) {
    if (at == ancestor) return true;
  }
  return false;
}

void TweenSystem::Sweep() {
  if (!listChanged_) return;
  listChanged_ = false;
  std::size_t kept = 0;
  for (const std::uint32_t slot : running_) {
    const TweenRecord& record = records_[slot];
    if (record.state == State::Alive && record.parent == kNoTweenSlot) {
      running_[kept++] = slot;
    }
  }
  running_.resize(kept);
  for (const std::uint32_t slot : pendingFree_) Free(slot);
  pendingFree_.clear();
}

void TweenSystem::Free(std::uint32_t slot) {
  TweenRecord& record = records_[slot];
  std::vector<SequenceItem> items = std::move(record.items);
  items.clear();
  const std::uint32_t generation = record.generation + 1;
  record = TweenRecord{};
  record.generation = generation;
  record.items = std::move(items);
  free_.push_back(slot);
}

}  // namespace engine

/*
 * Runs the tweens of a World from a pool of records addressed by slot and generation. Each pass of
 * OnTweens advances the top-level records, and a sequence in turn advances its items with times on
 * its own timeline. Callbacks and setters may kill, restart or add tweens in the middle of a pass,
 * so the code looks a record up again after running them. Killing only marks a record; Sweep
 * recycles it at the end of a pass, which keeps references held further up the stack valid.
 */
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

// Progress at normalised time t; named eases land exactly on 1 at the end, curves where
// they end.
float Eased(const TweenRecord& record, float t) {
  if (record.curved) return record.more->curve.Evaluate(t);
  return t >= 1.0f ? 1.0f : EaseValue(record.ease, t, record.overshoot);
}

// A rotation's or a punch's value at normalised time t. Rotations slerp, so they take the
// shortest way whichever sign their quaternions have.
TweenValue Shaped(const TweenRecord& record, float t, float eased) {
  if (record.kind == TweenKind::Rotation) {
    // Returns the exact end without slerp rounding. A curve may end away from 1, so its last value
    // still goes through the slerp.
    if (t >= 1.0f && !record.curved) return record.end;
    return AsValue(
        Quaternion::SlerpUnclamped(AsQuaternion(record.start), AsQuaternion(record.end), eased));
  }
  TweenValue value = record.start;
  // At the end the wave is skipped, so a punch lands exactly on its start value.
  if (t < 1.0f) {
    const float wave = PunchWave(eased, record.more->vibrato, record.more->elasticity);
    for (int i = 0; i < record.channels; ++i) value[i] += record.more->to[i] * wave;
  }
  return value;
}

// Writes the value at normalised time t. A setter that raises is logged like a callback, so
// one refused value does not stop the other tweens of the pass.
void Write(TweenRecord& record, float t) {
  const float eased = Eased(record, t);
  try {
    if (record.kind != TweenKind::Value) return record.write(Shaped(record, t, eased));
    TweenValue value = record.start;
    for (int i = 0; i < record.channels; ++i) {
      // With start 2, end 6 and eased progress 0.25 this gives 3. Progress outside 0 to 1 is not
      // clamped, so overshooting eases pass the end.
      value[i] += (record.end[i] - record.start[i]) * eased;
    }
    record.write(value);
  } catch (const std::exception& error) {
    Log::Exception(error);
  } catch (...) {
    Log::Error("A tween's setter raised an error that is not a std::exception");
  }
}

bool TargetAlive(const TweenRecord& record) {
  return !record.hasTarget || static_cast<bool>(record.target);
}

// A started value tween, its target alive, that stays short of its end at `time` and has no
// update callback: all a frame does is write it.
bool Steady(const TweenRecord& record, double time) {
  const bool value = record.kind == TweenKind::Value || record.kind == TweenKind::Rotation ||
                     record.kind == TweenKind::Punch;
  // Uses the same tolerance as the end test in GoToLeaf, so the frame that finishes a tween takes
  // the full path and runs its completion.
  return value && record.started && !record.updating &&
         time - record.delay + kTimeTolerance < record.duration && TargetAlive(record);
}

}  // namespace

TweenSystem::TweenSystem() : clock_(World::Get().clock()), token_(new TweenToken(*this)) {}

TweenSystem::~TweenSystem() {
  // Handles hold their own references, so the token can outlive the system. It is revoked before
  // this reference is released, cutting the way back to the system.
  token_->Revoke();
  TweenToken::Release(token_);
}

TweenSystem& TweenSystem::Current() {
  return World::Get().GetOrAddSystem<TweenSystem>();
}

void TweenSystem::OnTweens() {
  const double scaled = clock_.deltaTime();
  const double unscaled = clock_.unscaledDeltaTime();
  // Tweens created by callbacks during the pass land behind this point and first advance in the
  // next pass.
  const std::size_t end = running_.size();
  for (std::size_t i = 0; i < end; ++i) {
    const std::uint32_t slot = running_[i];
    TweenRecord& record = At(slot);
    // Killed records and fresh sequence items stay listed until Sweep. Items are moved by their
    // sequence, so advancing them here too would count the frame twice.
    if (record.state != State::Alive || record.parent != kNoTweenSlot) continue;
    if (record.completed) {
      // A kept tween waits for a restart only as long as its target lives.
      if (!TargetAlive(record)) MarkKilled(slot);
      continue;
    }
    const double time = record.time + (record.ignoreTimeScale ? unscaled : scaled);
    if (Steady(record, time)) {
      // The common case, without the checks and callbacks of the way in and out.
      record.time = time;
      // Multiplies by the stored reciprocal: with delay 0.1, duration 0.5 and time 0.35, 0.25 x 2
      // gives a normalised time of 0.5.
      Write(record, static_cast<float>(time - record.delay) * record.perSecond);
    } else {
      GoTo(slot, record.generation, time);
    }
  }
  Sweep();
}

std::uint32_t TweenSystem::Create(TweenKind kind) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = size_++;
    // New slots are handed out in order, so the chunk number equals the chunk count just when the
    // slot is the first of a chunk not made yet.
    if ((slot >> kChunkBits) == chunks_.size()) AddChunk();
  }
  TweenRecord& record = At(slot);
  record.state = State::Alive;
  record.kind = kind;
  running_.push_back(slot);
  return slot;
}

// Adds chunks without moving existing records, as the list holds pointers to their arrays;
// references to records stay valid when a callback creates tweens.
void TweenSystem::AddChunk() {
  Chunk chunk{std::make_unique<TweenRecord[]>(kChunkSize),
              std::make_unique<TweenDetails[]>(kChunkSize)};
  for (std::uint32_t i = 0; i < kChunkSize; ++i) chunk.records[i].more = &chunk.details[i];
  chunks_.push_back(std::move(chunk));
  // Every record is in at most one place of each list.
  const std::size_t records = chunks_.size() * kChunkSize;
  // Reserving for the whole pool here means that later pushes to these lists do not allocate.
  free_.reserve(records);
  running_.reserve(records);
  pendingFree_.reserve(records);
}

TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= size_) return nullptr;
  TweenRecord& record = At(slot);
  // The generation rejects handles to an earlier use of the slot. The state is checked as well
  // because a killed record keeps its generation until it is freed.
  return record.generation == generation && record.state == State::Alive ? &record : nullptr;
}

const TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

void TweenSystem::Kill(std::uint32_t slot, std::uint32_t generation, bool complete) {
  TweenRecord* record = Find(slot, generation);
  if (record == nullptr) return;
  if (complete && !record->completed) {
    // The larger of the two times keeps a tween from being moved backwards when it already stands
    // past its length.
    GoTo(slot, generation, std::max(Length(slot), record->time));
    // Completion may already have killed it, through autoKill or a callback. If it is still alive,
    // kept or restarted, it is killed below.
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
  TweenRecord& record = At(slot);
  record.hasFrom = true;
  // A tween under way recomputes its start and end from the new value at once; one not yet started
  // does so when its delay ends.
  if (record.started) Capture(record);
  if (!TargetAlive(record)) return;
  record.write(record.kind == TweenKind::Rotation ? EulerValue(record.more->from)
                                                  : record.more->from);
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
  // Offsets count from the end of the sequence's delay, so the delay is taken off again: delay 1
  // and one item of length 2 at offset 0 give length 3 and offset 2.
  if (placement == SequencePlacement::Append) offset = Length(sequence) - owner->delay;
  if (placement == SequencePlacement::Join) offset = owner->more->lastOffset;
  const double now = owner->started ? owner->time - owner->delay : 0.0;
  // Inserting at 0.5 while the timeline stands at 2 gives offset 2, and a later Join uses that
  // adjusted offset.
  offset = std::max(offset, now);
  added->parent = sequence;
  added->time = 0.0;
  added->started = false;
  added->completed = false;
  owner->more->items.push_back({item, itemGeneration, offset});
  owner->more->lastOffset = offset;
  // Makes the next Sweep drop the item from the running list, now that it has a parent.
  listChanged_ = true;
}

double TweenSystem::Length(std::uint32_t slot) const {
  const TweenRecord& record = At(slot);
  if (record.kind != TweenKind::Sequence) return record.delay + record.duration;
  double end = 0.0;
  for (const SequenceItem& item : record.more->items) {
    // Killed items no longer count, so killing the last one can shorten the sequence.
    if (Find(item.slot, item.generation) != nullptr) {
      end = std::max(end, item.offset + Length(item.slot));
    }
  }
  return record.delay + end;
}

void TweenSystem::SetCallback(InplaceFunction<void()>& field, InplaceFunction<void()> callback) {
  // A callback that is running has been moved out into a loan. Marking the loan keeps Call from
  // putting the old callback back over the new one.
  for (Loan* loan = loans_; loan != nullptr; loan = loan->previous) {
    if (loan->field == &field) loan->replaced = true;
  }
  field = std::move(callback);
}

void TweenSystem::KillTarget(const Object& target, bool complete) {
  // Walks the slots instead of the running list, because sequence items are not kept in that list.
  for (std::uint32_t slot = 0; slot < size_; ++slot) {
    const TweenRecord& record = At(slot);
    if (record.state == State::Alive && record.hasTarget && record.target.get() == &target) {
      Kill(slot, record.generation, complete);
    }
  }
}

void TweenSystem::GoTo(std::uint32_t slot, std::uint32_t generation, double time) {
  if (At(slot).kind == TweenKind::Sequence) {
    GoToSequence(slot, generation, time);
  } else {
    GoToLeaf(slot, generation, time);
  }
}

void TweenSystem::GoToLeaf(std::uint32_t slot, std::uint32_t generation, double time) {
  TweenRecord& record = At(slot);
  record.time = time;
  // The new time is stored first, so the delay runs down although nothing else happens yet.
  if (time + kTimeTolerance < record.delay) return;
  const bool hasValue = record.kind != TweenKind::Callback;
  if (hasValue && !TargetAlive(record)) return MarkKilled(slot);
  if (!record.started) {
    record.started = true;
    // Start values are read as the delay ends, not when the tween is made. A restart keeps those
    // captured the first time.
    if (hasValue && !record.captured) Capture(record);
    // Killed, or restarted: then it waits at its start.
    if (!Call(record.more->onStart, slot, generation) || !record.started) return;
  }
  const double local = time - record.delay;
  const bool done = local + kTimeTolerance >= record.duration;
  if (hasValue) {
    // Checked again because the start callback may have destroyed the target.
    if (!TargetAlive(record)) return MarkKilled(slot);
    // A duration of 0 counts as done at once, so the division is not reached with it.
    Write(record, done ? 1.0f : static_cast<float>(local / record.duration));
    // The write may run notices (a group alpha's) that kill the tween or its target.
    if (Find(slot, generation) == nullptr) return;
    if (!TargetAlive(record)) return MarkKilled(slot);
    if (record.updating && !Call(record.onUpdate, slot, generation)) return;
  }
  // Not when a callback restarted it: it plays again from the beginning instead.
  if (done && record.started && !record.completed) Finish(slot, generation);
}

void TweenSystem::GoToSequence(std::uint32_t slot, std::uint32_t generation, double time) {
  TweenRecord& record = At(slot);
  record.time = time;
  if (time + kTimeTolerance < record.delay) return;
  if (!record.started) {
    record.started = true;
    if (!Call(record.more->onStart, slot, generation) || !record.started) return;
  }
  const double local = time - record.delay;
  // Items added by callbacks during this pass start from the next one.
  const std::size_t count = record.more->items.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because a callback may add items and make the vector reallocate.
    const SequenceItem item = record.more->items[i];
    const TweenRecord* child = Find(item.slot, item.generation);
    if (child == nullptr || child->completed) continue;
    // With a sequence delay of 1 and time 3.5, an item at offset 2 gets time 0.5, its own delay
    // included. The item's ignoreTimeScale plays no part.
    const double childTime = local - item.offset;
    if (childTime + kTimeTolerance < 0.0) continue;
    GoTo(item.slot, item.generation, std::max(childTime, 0.0));
    // Killed, or restarted by a callback: the items left keep the start the restart gave them.
    if (Find(slot, generation) == nullptr || !record.started) return;
  }
  if (!Call(record.onUpdate, slot, generation)) return;
  // The length is measured after the items ran, so an item added by a callback in this pass can
  // extend the sequence before it would finish.
  if (record.started && !record.completed && time + kTimeTolerance >= Length(slot)) {
    Finish(slot, generation);
  }
}

void TweenSystem::Finish(std::uint32_t slot, std::uint32_t generation) {
  TweenRecord& record = At(slot);
  // Set before the callback, so the callback sees a complete tween and a Restart inside it can
  // clear the flag again. Items of a sequence are not killed here, whatever their autoKill, and
  // remain for the sequence's restart.
  record.completed = true;
  if (!Call(record.more->onComplete, slot, generation)) return;
  // A completion callback may have restarted the tween.
  if (record.completed && record.autoKill && record.parent == kNoTweenSlot) MarkKilled(slot);
}

// Moves the callback onto the stack while it runs, so that it can replace its own field without
// destroying itself. Afterwards it goes back unless it was replaced. Returns whether the record is
// still alive, which callers must check before going on.
bool TweenSystem::Call(InplaceFunction<void()>& field, std::uint32_t slot,
                       std::uint32_t generation) {
  if (field) {
    Loan loan{&field, std::move(field), loans_};
    loans_ = &loan;
    Run(loan.callback);
    loans_ = loan.previous;
    // Records are only recycled after the pass, so `field` is still this record's.
    if (!loan.replaced && At(slot).generation == generation) field = std::move(loan.callback);
  } else {
    CallLent(field);
  }
  return Find(slot, generation) != nullptr;
}

// An empty field may mean that its callback is already running further up the stack, for example
// when it kills its own tween with completion. The lent callback is then run from the loan; with
// no matching loan nothing happens.
void TweenSystem::CallLent(const InplaceFunction<void()>& field) {
  for (const Loan* loan = loans_; loan != nullptr; loan = loan->previous) {
    if (loan->field == &field && !loan->replaced) return Run(loan->callback);
  }
}

// Catching errors here also lets Call unlink its loan, which lives on the stack and must not stay
// in the list.
void TweenSystem::Run(const InplaceFunction<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Exception(error);
  } catch (...) {
    Log::Error("A tween callback raised an error that is not a std::exception");
  }
}

void TweenSystem::Capture(TweenRecord& record) {
  record.captured = true;
  switch (record.kind) {
    case TweenKind::Value:
      record.start = record.hasFrom ? record.more->from : record.more->read();
      record.end = record.more->to;
      if (record.relative) {
        // From 2 with a given value of 3 ends at 5; without relative it ends at 3.
        for (int i = 0; i < record.channels; ++i)
          record.end[i] = record.start[i] + record.more->to[i];
      }
      break;
    case TweenKind::Rotation: {
      record.start = record.hasFrom ? EulerValue(record.more->from) : record.more->read();
      Quaternion end =
          Quaternion::Euler(record.more->to[0], record.more->to[1], record.more->to[2]);
      if (record.relative) end = AsQuaternion(record.start) * end;
      record.end = AsValue(end);
      break;
    }
    case TweenKind::Punch:
      record.start = record.more->read();
      record.end = record.start;
      break;
    case TweenKind::Sequence:
    case TweenKind::Callback:
      break;
  }
}

void TweenSystem::Rewind(std::uint32_t slot) {
  TweenRecord& record = At(slot);
  record.time = 0.0;
  record.started = false;
  record.completed = false;
  if (record.kind == TweenKind::Sequence) {
    // Later items first, so the earliest item's start values are the ones left showing.
    for (auto item = record.more->items.rbegin(); item != record.more->items.rend(); ++item) {
      // Goes through nested sequences too. Items that were never captured have no start value and
      // write nothing.
      if (Find(item->slot, item->generation) != nullptr) Rewind(item->slot);
    }
  } else if (record.captured && TargetAlive(record) && record.kind != TweenKind::Callback) {
    Write(record, 0.0f);
  }
}

void TweenSystem::MarkKilled(std::uint32_t slot) {
  TweenRecord& record = At(slot);
  // Stops a second kill from queuing the slot twice, which would hand one record to two tweens.
  if (record.state != State::Alive) return;
  record.state = State::Killed;
  pendingFree_.push_back(slot);
  listChanged_ = true;
  for (const SequenceItem& item : record.more->items) {
    if (Find(item.slot, item.generation) != nullptr) MarkKilled(item.slot);
  }
}

// Follows the parents upwards from the slot, itself included. Adding an outer sequence to one
// nested in it is found this way, before it could make Length and GoTo recurse without end.
bool TweenSystem::IsWithin(std::uint32_t slot, std::uint32_t ancestor) const {
  for (std::uint32_t at = slot; at != kNoTweenSlot; at = At(at).parent) {
    if (at == ancestor) return true;
  }
  return false;
}

void TweenSystem::Sweep() {
  if (!listChanged_) return;
  listChanged_ = false;
  std::size_t kept = 0;
  for (const std::uint32_t slot : running_) {
    const TweenRecord& record = At(slot);
    if (record.state == State::Alive && record.parent == kNoTweenSlot) {
      // Compacts in place and in order: the write position is never ahead of the one being read.
      running_[kept++] = slot;
    }
  }
  running_.resize(kept);
  // Freed after the compaction, so the running list no longer names these slots when Create reuses
  // them.
  for (const std::uint32_t slot : pendingFree_) Free(slot);
  pendingFree_.clear();
}

void TweenSystem::Free(std::uint32_t slot) {
  TweenRecord& record = At(slot);
  TweenDetails* more = record.more;
  // Takes the item list and the curve out before the reset and puts them back emptied, so their
  // room serves the next tween.
  std::vector<SequenceItem> items = std::move(more->items);
  items.clear();
  TweenCurve curve = std::move(more->curve);
  curve.Clear();
  *more = TweenDetails{};
  more->items = std::move(items);
  more->curve = std::move(curve);
  // The raised generation makes handles to the old tween fail in Find once the slot is reused.
  const std::uint32_t generation = record.generation + 1;
  record = TweenRecord{};
  record.generation = generation;
  record.more = more;
  free_.push_back(slot);
}

}  // namespace engine

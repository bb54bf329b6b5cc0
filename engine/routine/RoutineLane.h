#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineRecordPool.h"

namespace engine {

// The routines waiting in one queue of a scheduler, and the passes over them. A pass walks
// `waiting` and writes the routines that wait in this queue again back in place, in the same
// order: each entry read gives at most one, so the writes never overtake the walk. Routines new
// to the queue arrive behind; the frame pass steps those that are due after the waiting ones.
// The scheduler does everything but the common step through the callbacks it passes in.
class RoutineLane {
 public:
  // A routine waiting in the queue. For an owned coroutine waiting for the next frame the entry
  // holds all a pass needs, so the common step reads neither the record nor the enumerator.
  struct Entry {
    // Set only for an owned coroutine waiting for the next frame; taken out when it ends.
    Enumerator::Handle frame;
    std::uint32_t slot;
    std::uint32_t generation;  // stale once the routine ended
  };

  explicit RoutineLane(RoutineRecordPool& records) : records_(records) {}

  // Lines up a routine new to the queue. Frame waits are checked from `firstFrame` on; frames
  // only go forward, so arrivals are due in the order they came.
  void Arrive(const Entry& entry, std::int64_t firstFrame) {
    arriving_.push_back({entry, firstFrame});
  }
  // Takes the frame out of the routine's entry, if it waits in `waiting` with this generation.
  void Disarm(const RoutineRecord& record, std::uint32_t generation);

  // Marks a pass under way; InvalidOperationError when one already is.
  void BeginPass();
  void EndPass() { passing_ = false; }

  // The frame pass of `frame`. The waiting routines had their step in an earlier frame, so a
  // second pass within one frame skips them; arrivals follow them, the first time they are due.
  // `finish(entry, frame)` does the rest of a step that was not an owned coroutine's plain wait
  // and returns the routine's next entry, if it stays in the queue.
  template <class Finish>
  void RunFrame(std::int64_t frame, Finish&& finish);
  // The pass of a queue whose routines are all due at once (fixed step, end of frame).
  // `advance(entry)` steps a live routine and returns its next entry, if it stays in the queue.
  template <class Advance>
  void RunAll(Advance&& advance);

 private:
  struct Arrival {
    Entry entry;
    std::int64_t firstFrame;
  };

  template <class Finish>
  std::size_t RunWaiting(Finish& finish);
  template <class Finish>
  void RunArrivals(std::int64_t frame, Finish& finish);
  // Writes an entry into `waiting` at `at`, and tells its routine where it is.
  void Place(const Entry& entry, Entry* first, Entry* at);

  RoutineRecordPool& records_;
  std::vector<Entry> waiting_;  // in the frame queue: due at every pass of a later frame
  std::vector<Arrival> arriving_;
  std::vector<Arrival> incoming_;
  std::int64_t lastFrame_ = -1;  // the frame of the last pass
  bool passing_ = false;
};

template <class Finish>
void RoutineLane::RunFrame(std::int64_t frame, Finish&& finish) {
  incoming_.swap(arriving_);
  if (frame > lastFrame_) waiting_.resize(RunWaiting(finish));
  lastFrame_ = frame;
  RunArrivals(frame, finish);
}

// The pass that runs for nearly every routine every frame. Kept small so its state stays in
// registers; everything but an owned coroutine's next-frame step is out of line. An entry with a
// frame is stepped without asking whether its routine still runs: a routine that ends takes the
// frame out of its entry (Disarm), and the pass asks then. That holds for a step that stops its
// own routine too, so a write-back copies the entry as it is now. Until an entry drops out every
// entry stays where it is; from then on entries are read through `in` and written back through
// `out`, which never overtakes it.
template <class Finish>
std::size_t RoutineLane::RunWaiting(Finish& finish) {
  Entry* const first = waiting_.data();  // stays put: arrivals go to `arriving_`
  Entry* const last = first + waiting_.size();
  Entry* in = first;
  for (; in != last; ++in) {
    const Enumerator::Handle frame = in->frame;
    if (frame && Enumerator::StepWaits(frame)) [[likely]]
      continue;
    const std::optional<Entry> next = finish(*in, frame);
    if (!next) break;
    Place(*next, first, in);
  }
  if (in == last) return waiting_.size();
  Entry* out = in;
  for (++in; in != last; ++in) {
    const Enumerator::Handle frame = in->frame;
    if (frame && Enumerator::StepWaits(frame)) [[likely]] {
      Place(*in, first, out++);
      continue;
    }
    if (const std::optional<Entry> next = finish(*in, frame)) Place(*next, first, out++);
  }
  return static_cast<std::size_t>(out - first);
}

// Steps the arrivals that are due, behind the waiting routines; the others stay in line.
template <class Finish>
void RoutineLane::RunArrivals(std::int64_t frame, Finish& finish) {
  std::size_t early = 0;
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    const Arrival arrival = incoming_[i];
    const Entry& entry = arrival.entry;
    if (!records_.Live(entry.slot, entry.generation)) continue;
    if (frame < arrival.firstFrame) {
      incoming_[early++] = arrival;
      continue;
    }
    const std::optional<Entry> next =
        entry.frame && Enumerator::StepWaits(entry.frame) ? entry : finish(entry, entry.frame);
    if (next && records_.Live(next->slot, next->generation)) {
      waiting_.emplace_back();
      Place(*next, waiting_.data(), &waiting_.back());
    }
  }
  incoming_.resize(early);
  incoming_.insert(incoming_.end(), arriving_.begin(), arriving_.end());
  arriving_.swap(incoming_);
  incoming_.clear();
}

template <class Advance>
void RoutineLane::RunAll(Advance&& advance) {
  for (const Arrival& arrival : arriving_) waiting_.push_back(arrival.entry);
  arriving_.clear();
  Entry* const entries = waiting_.data();  // stays put: arrivals go to `arriving_`
  const std::size_t end = waiting_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const Entry entry = entries[i];
    if (!records_.Live(entry.slot, entry.generation)) continue;
    if (const std::optional<Entry> next = advance(entry)) entries[kept++] = *next;
  }
  waiting_.resize(kept);
}

}  // namespace engine

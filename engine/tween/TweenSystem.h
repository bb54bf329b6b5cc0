#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tween/SequencePlacement.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenToken.h"

namespace engine {

class Clock;

// The tweens of one World: a pool of records, advanced once a frame in the tween phase by the
// frame's scaled time (or real time, for tweens that ignore the time scale). Every tween that
// exists when the phase begins advances, so one created earlier in the frame moves by the
// whole frame. Callbacks may create, kill or restart tweens and destroy targets during the
// pass: new tweens wait for the next frame, killed ones stop at once and their records are
// recycled after the pass. A tween whose target is gone stops without touching it and without
// its callbacks. Records, the running list and sequence items are reused, so running tweens
// allocate nothing per frame. Main thread only.
class TweenSystem : public IFrameSystem {
 public:
  // Reads the frame times from the current World's clock.
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current World's system, made on first use.
  static TweenSystem& Current();

  void OnTweens() override;

  // A new live record of `kind`, listed to run from the next pass on.
  std::uint32_t Create(TweenKind kind);
  // The live (not killed) record, or nullptr.
  TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
  const TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
  std::uint32_t generation(std::uint32_t slot) const { return At(slot).generation; }
  TweenToken& token() { return *token_; }

  // Stops the record (and a sequence's items); with `complete`, it first jumps to its end,
  // writing the end values and running the completion callbacks.
  void Kill(std::uint32_t slot, std::uint32_t generation, bool complete);
  // Rewinds to the start values and plays again from the beginning, delay included. False
  // for a record that is gone.
  bool Restart(std::uint32_t slot, std::uint32_t generation);
  // Writes the from-value at once; afterwards the tween starts from it.
  void ApplyFrom(std::uint32_t slot);
  // Puts a live record on a live sequence's timeline. An item never starts in the sequence's
  // past: one placed before the running sequence's current time starts now. Errors:
  // InvalidOperationError for a record that is gone or already in a sequence, ArgumentError
  // for a sequence put inside itself.
  void Add(std::uint32_t sequence, std::uint32_t sequenceGeneration, std::uint32_t item,
           std::uint32_t itemGeneration, SequencePlacement placement, double at);
  // Delay plus duration; a sequence's delay plus the end of its last item.
  double Length(std::uint32_t slot) const;
  // Sets a record's callback; safe while the callback being replaced runs.
  void SetCallback(InplaceFunction<void()>& field, InplaceFunction<void()> callback);
  // Kills every tween whose target is `target`.
  void KillTarget(const Object& target, bool complete);
  // Live records, sequence items included.
  std::size_t activeCount() const { return size_ - free_.size() - pendingFree_.size(); }

 private:
  // Records live in chunks that never move, so references stay valid as the pool grows, and
  // neighbours in the running list are mostly neighbours in memory. A chunk comes with the
  // records' details and room in the lists for all of its records, so tweens made in a chunk
  // that exists allocate nothing.
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  struct Chunk {
    std::unique_ptr<TweenRecord[]> records;
    std::unique_ptr<TweenDetails[]> details;
  };

  TweenRecord& At(std::uint32_t slot) {
    return chunks_[slot >> kChunkBits].records[slot & (kChunkSize - 1)];
  }
  const TweenRecord& At(std::uint32_t slot) const {
    return chunks_[slot >> kChunkBits].records[slot & (kChunkSize - 1)];
  }
  void AddChunk();
  void GoTo(std::uint32_t slot, std::uint32_t generation, double time);
  void GoToLeaf(std::uint32_t slot, std::uint32_t generation, double time);
  void GoToSequence(std::uint32_t slot, std::uint32_t generation, double time);
  void Finish(std::uint32_t slot, std::uint32_t generation);
  // A callback taken out of its record while it runs, so the record may drop or replace it
  // meanwhile; loans of nested calls form a list.
  struct Loan {
    InplaceFunction<void()>* field;
    InplaceFunction<void()> callback;
    Loan* previous;
    bool replaced = false;
  };

  // Runs the callback in `field`, logging what it raises; false when the record did not
  // survive it. The callback goes back into the record unless the record got a new one.
  bool Call(InplaceFunction<void()>& field, std::uint32_t slot, std::uint32_t generation);
  // Runs the callback lent out of `field` by a call still running, if any: a callback that
  // makes its own tween run it again.
  void CallLent(const InplaceFunction<void()>& field);
  static void Run(const InplaceFunction<void()>& callback);
  void Capture(TweenRecord& record);
  void Rewind(std::uint32_t slot);
  void MarkKilled(std::uint32_t slot);
  bool IsWithin(std::uint32_t slot, std::uint32_t ancestor) const;
  void Sweep();
  void Free(std::uint32_t slot);

  const Clock& clock_;
  TweenToken* token_;
  std::vector<Chunk> chunks_;
  std::uint32_t size_ = 0;  // records made so far
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> running_;      // top-level records, in creation order
  std::vector<std::uint32_t> pendingFree_;  // killed, recycled after the pass
  bool listChanged_ = false;
  Loan* loans_ = nullptr;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/RoutineRecord.h"

namespace engine {

// The records of one scheduler's routines, by slot. A slot's generation names the routine in it:
// it moves on when the routine ends, so handles and queue entries of the old one expire. A slot
// whose generation has run out is retired rather than reused, so a stale handle never names a
// later routine. Records sit in chunks: their addresses stay put while steps start routines.
class RoutineRecordPool {
 public:
  // The generation a slot reaches after its last routine.
  static constexpr std::uint32_t kRetired = ~std::uint32_t{0};

  // New slots start at `firstGeneration` (below kRetired); tests start near the end.
  explicit RoutineRecordPool(std::uint32_t firstGeneration = 1);
  RoutineRecordPool(const RoutineRecordPool&) = delete;
  RoutineRecordPool& operator=(const RoutineRecordPool&) = delete;

  // A cleared record for a new routine; its slot's generation names it.
  RoutineRecord& Acquire();
  // Ends the record's routine at once for everyone asking; the record waits for ReleasePending.
  void End(RoutineRecord& record);
  // Frees the ended records. Destructors of routine locals may end or start routines meanwhile;
  // the records they end are freed too.
  void ReleasePending();

  RoutineRecord& At(std::uint32_t slot) const {
    return chunks_[slot / kChunkSize][slot % kChunkSize];
  }
  std::uint32_t generation(std::uint32_t slot) const { return generations_[slot]; }
  // False once the routine that had this generation in the slot has ended.
  bool Live(std::uint32_t slot, std::uint32_t generation) const {
    return generations_[slot] == generation;
  }
  // Slots made so far.
  std::uint32_t size() const { return static_cast<std::uint32_t>(generations_.size()); }

 private:
  static constexpr std::uint32_t kChunkSize = 64;

  // A chunk of records, and room for all of them in the lists.
  void AddChunk();

  std::vector<std::unique_ptr<RoutineRecord[]>> chunks_;
  // By slot, beside the records, so the passes' liveness checks stay in a small array.
  std::vector<std::uint32_t> generations_;
  std::vector<RoutineRecord*> free_;
  std::vector<RoutineRecord*> pending_;  // ended, waiting for release
  std::uint32_t firstGeneration_;
};

}  // namespace engine

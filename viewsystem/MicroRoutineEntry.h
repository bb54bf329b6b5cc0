#pragma once

#include <cstdint>

namespace vs {

class MicroRoutine;

// A handle to a routine running on a MicroRoutine. An empty handle means none; a handle
// whose routine has ended or been removed is stale and harmless to remove again.
class MicroRoutineEntry {
 public:
  MicroRoutineEntry() = default;

  explicit operator bool() const { return owner_ != nullptr; }
  bool operator==(const MicroRoutineEntry&) const = default;

 private:
  friend class MicroRoutine;
  MicroRoutineEntry(const MicroRoutine* owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}

  const MicroRoutine* owner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace vs

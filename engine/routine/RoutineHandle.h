#pragma once

#include <cstdint>

namespace engine {

class RoutineScheduler;

// Identifies a started engine routine: the scheduler it runs on, its record slot and the
// record's generation. Cheap to copy; stays safe after the routine, or its scheduler, is gone.
// Yield it (`co_yield handle`) to wait until that routine has ended. Main thread only.
class RoutineHandle {
 public:
  // No routine.
  RoutineHandle() = default;

  // False once the routine ended or was stopped, and for no routine.
  bool running() const;
  bool empty() const { return scheduler_ == 0; }

  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t scheduler, std::uint32_t slot, std::uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}

  std::uint32_t scheduler_ = 0;  // serial number of the scheduler, 0 for none
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine

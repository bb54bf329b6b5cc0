#pragma once

#include <cstdint>
#include <utility>

#include "engine/routine/SchedulerToken.h"

namespace engine {

// The slot number that names no routine record.
inline constexpr std::uint32_t kNoRoutineSlot = ~std::uint32_t{0};

// Identifies a started engine routine: its scheduler's token, its record slot and the record's
// generation. Stays safe after the routine, or its scheduler, is gone. Yield it
// (`co_yield handle`) to wait until that routine has ended. Main thread only.
class RoutineHandle {
 public:
  // No routine.
  RoutineHandle() = default;
  RoutineHandle(const RoutineHandle& other);
  RoutineHandle(RoutineHandle&& other) noexcept;
  RoutineHandle& operator=(RoutineHandle other) noexcept;
  ~RoutineHandle() { SchedulerToken::Release(token_); }

  // False once the routine ended or was stopped, and for no routine.
  bool running() const;
  bool empty() const { return token_ == nullptr; }

  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(SchedulerToken& token, std::uint32_t slot, std::uint32_t generation);

  SchedulerToken* token_ = nullptr;  // nullptr for no routine
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine

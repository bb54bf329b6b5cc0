#pragma once

#include <cstdint>

namespace engine {

class RoutineScheduler;

// Shared by a routine scheduler and the handles it gave out, so a handle can tell whether its
// scheduler still runs. Counted by hand: handles stay the size of two words. Main thread only.
class SchedulerToken {
 public:
  explicit SchedulerToken(const RoutineScheduler& scheduler) : scheduler_(&scheduler) {}

  // The scheduler, or nullptr once it has gone.
  const RoutineScheduler* scheduler() const { return scheduler_; }
  // Called by the scheduler as it goes.
  void Revoke() { scheduler_ = nullptr; }

  void AddRef() { ++refs_; }
  // Drops one holder; the last one deletes the token.
  static void Release(SchedulerToken* token) {
    if (token != nullptr && --token->refs_ == 0) delete token;
  }

 private:
  const RoutineScheduler* scheduler_;
  std::uint32_t refs_ = 1;  // the scheduler's
};

}  // namespace engine

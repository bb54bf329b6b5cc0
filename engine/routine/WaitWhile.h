#pragma once

#include <functional>

#include "engine/routine/CustomWait.h"

namespace engine {

// Waits while the condition holds; it is checked once a frame, from the next frame on.
class WaitWhile final : public CustomWait {
 public:
  // Raises ArgumentError for an empty condition.
  explicit WaitWhile(std::function<bool()> condition);
  bool keepWaiting() override { return condition_(); }

 private:
  std::function<bool()> condition_;
};

}  // namespace engine

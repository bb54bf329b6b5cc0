#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/CustomWait.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Yielded.h"
#include "engine/scene/Component.h"

namespace util {

// A custom wait around one of the engine's standard waits (seconds, end of frame, next fixed
// step, another routine's handle), for runners that only poll custom waits. An inner routine
// on the host yields the wrapped wait; keepWaiting() is true from construction until the frame
// in which the engine finishes that wait.
class WaitForStandardWait : public engine::CustomWait {
 public:
  // Hosted by the routine manager; InvalidOperationError when it has been destroyed.
  explicit WaitForStandardWait(engine::Yielded wait);
  // InvalidOperationError when the host cannot run routines (inactive or being destroyed).
  WaitForStandardWait(engine::Component& host, engine::Yielded wait);

  // Also false once the inner routine was stopped (its host deactivated or destroyed), so a
  // waiter is never left waiting for a wait that can no longer end.
  bool keepWaiting() override { return *isRunning && handle_.running(); }
  const engine::RoutineHandle& Handle() const { return handle_; }

 private:
  static engine::Enumerator WaitFor(std::shared_ptr<bool> running, engine::Yielded wait);

  // Shared with the inner routine, which may outlive this object.
  // Waits are made whenever work is scheduled, so the flag comes from the frame pool.
  std::shared_ptr<bool> isRunning =
      std::allocate_shared<bool>(engine::FramePoolAllocator<bool>(), false);
  engine::Ref<engine::Component> host_;
  engine::RoutineHandle handle_;
};

}  // namespace util

/*
 * Wraps a standard wait in an inner routine started on a host component. That routine and the
 * wrapper share one flag, raised when the routine first runs and lowered when the wait is over;
 * the wrapper polls it together with the routine's handle.
 */
#include "utility/WaitForStandardWait.h"

#include "engine/core/Errors.h"
#include "utility/RoutineManager.h"

namespace util {

namespace {

engine::Component& ManagerOrThrow() {
  RoutineManager* manager = RoutineManager::Instance();
  if (manager == nullptr)
    throw engine::InvalidOperationError(
        "A standard wait cannot start: the routine manager has been destroyed");
  return *manager;
}

}  // namespace

WaitForStandardWait::WaitForStandardWait(engine::Yielded wait)
    : WaitForStandardWait(ManagerOrThrow(), std::move(wait)) {}

WaitForStandardWait::WaitForStandardWait(engine::Component& host, engine::Yielded wait)
    : host_(host) {
  // Checked before anything is started, so a refused host fails loudly here.
  if (!host.canHostRoutines())
    throw engine::InvalidOperationError("A standard wait cannot start on '" + host.name() +
                                        "': its object is inactive or being destroyed");
  // The flag's member initialiser has already run here, so the routine gets a valid pointer.
  handle_ = host.StartRoutine(WaitFor(isRunning, std::move(wait)));
}

// Both parameters are taken by value, so they live in the coroutine's frame after the constructor
// has returned.
engine::Enumerator WaitForStandardWait::WaitFor(std::shared_ptr<bool> running,
                                                engine::Yielded wait) {
  *running = true;
  co_yield std::move(wait);
  *running = false;
}

}  // namespace util

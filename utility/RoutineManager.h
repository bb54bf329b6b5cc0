#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "utility/EaseStyle.h"

namespace util {

// The process-wide component on which code that is not a component starts its routines. Found
// or made like a scene singleton, but once it has been destroyed it is never made again for
// the running World: shutdown has begun.
class RoutineManager : public engine::Component {
 public:
  // The manager, or nullptr (with a warning) once it has been destroyed.
  static RoutineManager* Instance();

  // Runs EaseUtility::To(0, 1, duration, easeType, progressAction) on the manager.
  // InvalidOperationError when there is no manager (shutdown has begun).
  static engine::RoutineHandle ProgressionTask(float duration,
                                               std::function<void(float)> progressAction,
                                               EaseStyle easeType);

  void OnDestroyed() override;

 private:
  static inline engine::Ref<RoutineManager> instance;
  static inline std::recursive_mutex lockObj;
  // The serial of the World whose manager was destroyed; 0 when none was.
  static inline std::uint64_t applicationIsQuitting = 0;
};

}  // namespace util

#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "utility/RefreshTimeMethod.h"

namespace util {

// The global timer's settings, loaded by the resource name "GlobalTimerSetting".
class GlobalTimerSetting : public engine::DataAsset {
 public:
  // Seconds of accumulated frame time between forced re-synchronisations of the stamp.
  std::int32_t RegulateRateIfDelta = 60;
  RefreshTimeMethod refreshTimeMethod = RefreshTimeMethod::EngineDeltaTime;
};

}  // namespace util

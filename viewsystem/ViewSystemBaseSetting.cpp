#include "viewsystem/ViewSystemBaseSetting.h"

#include <algorithm>
#include <cmath>

namespace vs {

float ViewSystemBaseSetting::MaxWaitingTime() const {
  // Not a number: the bound of the default setting.
  if (std::isnan(_maxWaitingTime)) return 1.0f;
  return std::clamp(_maxWaitingTime, 0.0f, 1.0f);
}

}  // namespace vs

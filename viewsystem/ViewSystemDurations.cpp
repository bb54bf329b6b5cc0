/*
 * Finds the longest show time, leave time or show delay in a span, giving 0 for an empty one. The
 * two transition times share one template that takes the duration as a callable and clamps the
 * result; the delay has its own loop and no upper bound.
 */
#include "viewsystem/ViewSystemDurations.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewPageItem.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs::ViewSystemUtilitys {

namespace {

// A bound or a duration that is not a number counts as 0.
float Clamp(float value, float maxClampTime) {
  // A negative bound becomes 0, because std::clamp needs its low limit not to exceed the high one.
  const float bound = std::isnan(maxClampTime) ? 0.0f : std::max(maxClampTime, 0.0f);
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, 0.0f, bound);
}

template <class Duration>
float Longest(std::span<ViewElement* const> viewElements, float maxClampTime,
              std::string_view missing, Duration duration) {
  float longest = 0.0f;
  for (ViewElement* element : viewElements) {
    if (element == nullptr) {
      ViewSystemLog::LogError(missing);
      continue;
    }
    const float value = duration(*element);
    // The comparison is false for a value that is not a number, so it is passed over: 0.4, NaN and
    // 1.7 with a bound of 1 give 1.
    if (value > longest) longest = value;
  }
  return Clamp(longest, maxClampTime);
}

}  // namespace

float CalculateOnShowDuration(std::span<ViewElement* const> viewElements, float maxClampTime) {
  return Longest(viewElements, maxClampTime,
                 "One or more ViewElement is null in the page trying to Show, ignore the item.",
                 [](ViewElement& element) { return element.GetInDuration(); });
}

float CalculateOnLeaveDuration(std::span<ViewElement* const> viewElements, float maxClampTime) {
  return Longest(viewElements, maxClampTime,
                 "One or more ViewElement is null in the page trying to Leave, ignore the item.",
                 [](ViewElement& element) { return element.GetOutDuration(); });
}

// Absent items are skipped without a log. Delays of 0.2, infinity and 0.5 give 0.5.
float CalculateDelayInTime(std::span<ViewPageItem* const> viewPageItems) {
  float longest = 0.0f;
  for (const ViewPageItem* item : viewPageItems) {
    // A delay that is not finite waits nothing, as the element itself does.
    if (item != nullptr && std::isfinite(item->delayIn) && item->delayIn > longest) {
      longest = item->delayIn;
    }
  }
  return longest;
}

}  // namespace vs::ViewSystemUtilitys

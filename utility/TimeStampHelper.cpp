/*
 * Keeps one clock reading and the game second it was taken at, then derives later stamps by adding
 * the game seconds passed since. Coarser units come from repeated flooring.
 */
#include "utility/TimeStampHelper.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "utility/Utility.h"

namespace util {

namespace {

// Floors towards minus infinity, so -1 over 60 gives -1, not 0.
std::int32_t DivideInSingle(std::int32_t value, float divisor) {
  return static_cast<std::int32_t>(std::floor(static_cast<float>(value) / divisor));
}

}  // namespace

std::int32_t TimeStampHelper::GameSeconds() {
  return static_cast<std::int32_t>(std::floor(engine::Time::time()));
}

void TimeStampHelper::RefreshTimeStampReference() {
  _first_time_stamp = Utility::GetTimeStamp();
  referenceGameSeconds = GameSeconds();
}

std::int32_t TimeStampHelper::RoughTimeStamp() {
  // A stored stamp of 0 counts as not yet read.
  if (!isEverTimeStamped()) RefreshTimeStampReference();
  // A stamp of 1000 taken at game second 5 reads 1007 at second 12.
  return _first_time_stamp + GameSeconds() - referenceGameSeconds;
}

std::int32_t TimeStampHelper::GetRoughTimeStamp(TimeStampUnit timeStampUnit) {
  const std::int32_t seconds = RoughTimeStamp();
  switch (timeStampUnit) {
    case TimeStampUnit::Second:
      return seconds;
    case TimeStampUnit::Minute:
      return DivideInSingle(seconds, 60.0f);
    case TimeStampUnit::Hour:
      return DivideInSingle(DivideInSingle(seconds, 60.0f), 60.0f);
    case TimeStampUnit::Day:
      return DivideInSingle(DivideInSingle(DivideInSingle(seconds, 60.0f), 60.0f), 24.0f);
  }
  throw engine::ArgumentError("Invalid TimeStampUnit");
}

}  // namespace util

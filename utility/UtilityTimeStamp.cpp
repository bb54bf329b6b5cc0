/*
 * Turns an engine date into a 32-bit count of seconds and back. GetTimeStamp shifts the UTC time
 * by eight hours before counting from the Unix epoch. GetDateTimeFromTimeStamp adds the count to
 * 1970 without a shift, so such a stamp comes back as UTC+8 wall-clock time.
 */
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "utility/Utility.h"

namespace util {

namespace {

constexpr double kUtcPlus8Hours = 8.0;

// Whole seconds in `ticks`, a half second rounding to the even neighbour.
std::int64_t RoundedSeconds(std::int64_t ticks) {
  constexpr std::int64_t kSecond = engine::DateTime::kTicksPerSecond;
  std::int64_t seconds = ticks / kSecond;
  std::int64_t rest = ticks % kSecond;
  // Division truncates toward zero, so negative ticks are first brought to floor form: -1.5 s
  // becomes -2 with half a second left, and stays at the even -2.
  if (rest < 0) {
    rest += kSecond;
    --seconds;
  }
  if (rest > kSecond / 2 || (rest == kSecond / 2 && seconds % 2 != 0)) ++seconds;
  return seconds;
}

}  // namespace

std::int32_t Utility::GetTimeStamp() {
  return GetTimeStamp(engine::DateTime::UtcNow());
}

std::int32_t Utility::GetTimeStamp(const engine::DateTime& utcNow) {
  const engine::DateTime wallClock = utcNow.AddHours(kUtcPlus8Hours);
  const std::int64_t seconds =
      RoundedSeconds(wallClock.ticks() - engine::DateTime::kUnixEpochTicks);
  // Checked while still 64-bit, because the narrowing cast would silently change a larger value.
  if (seconds < std::numeric_limits<std::int32_t>::min() ||
      seconds > std::numeric_limits<std::int32_t>::max())
    throw engine::OverflowError("The time stamp " + std::to_string(seconds) +
                                " does not fit a 32-bit integer");
  return static_cast<std::int32_t>(seconds);
}

engine::DateTime Utility::GetDateTimeFromTimeStamp(std::int32_t timestamp) {
  return engine::DateTime(1970, 1, 1)
      .AddTicks(static_cast<std::int64_t>(timestamp) * engine::DateTime::kTicksPerSecond);
}

}  // namespace util

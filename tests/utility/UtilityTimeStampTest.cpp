/*
 * Checks timestamps that count seconds since 1970 on a clock eight hours ahead of UTC.
 * GetTimeStamp adds the offset to a UTC time, and GetDateTimeFromTimeStamp returns the time on
 * that clock without taking it off again.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "utility/Utility.h"

namespace util {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The extra ticks give times between whole seconds, which the rounding cases need.
DateTime Utc(int y, int mo, int d, int h, int mi, int s, std::int64_t extraTicks = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc).AddTicks(extraTicks);
}

TEST(UtilityTimeStampTest, CountsUtcPlusEightWallClockSecondsRoundingHalvesToEven) {
  constexpr std::int64_t kHalf = DateTime::kTicksPerSecond / 2;
  // The Unix epoch is 8 * 3600 = 28800 here, and zero falls eight hours before it. One tick either
  // side of a half decides the rounding normally; only an exact half goes to the even second. The
  // last two rows are the ends of the 32-bit range.
  const struct {
    DateTime utc;
    std::int32_t stamp;
  } cases[] = {
      {Utc(1970, 1, 1, 0, 0, 0), 28'800},
      {Utc(1969, 12, 31, 16, 0, 0), 0},
      {Utc(1970, 1, 1, 0, 0, 0, kHalf), 28'800},  // 28800.5 -> even 28800
      {Utc(1970, 1, 1, 0, 0, 1, kHalf), 28'802},  // 28801.5 -> even 28802
      {Utc(1970, 1, 1, 0, 0, 1, kHalf + 1), 28'802},
      {Utc(1970, 1, 1, 0, 0, 1, kHalf - 1), 28'801},
      {Utc(1901, 12, 13, 12, 45, 52), -2'147'483'648},
      {Utc(2038, 1, 18, 19, 14, 7), 2'147'483'647},
  };
  for (const auto& c : cases) EXPECT_EQ(Utility::GetTimeStamp(c.utc), c.stamp) << c.utc.ticks();
}

TEST(UtilityTimeStampTest, MidnightOnTheUtcPlusEightClockIsAWholeNumberOfDays) {
  // 16:00 UTC plus eight hours is midnight on the 26th.
  const std::int32_t stamp = Utility::GetTimeStamp(Utc(2026, 12, 25, 16, 0, 0));
  EXPECT_EQ(stamp % 86'400, 0);
  const DateTime wallClock = Utility::GetDateTimeFromTimeStamp(stamp);
  EXPECT_EQ(wallClock.year(), 2026);
  EXPECT_EQ(wallClock.month(), 12);
  EXPECT_EQ(wallClock.day(), 26);
  EXPECT_EQ(wallClock.hour(), 0);
}

TEST(UtilityTimeStampTest, AStampOutsideThirtyTwoBitsIsAnOverflowError) {
  // One second past either end of the range already throws instead of wrapping.
  EXPECT_THROW(Utility::GetTimeStamp(Utc(2038, 1, 18, 19, 14, 8)), engine::OverflowError);
  EXPECT_THROW(Utility::GetTimeStamp(Utc(1901, 12, 13, 12, 45, 51)), engine::OverflowError);
}

TEST(UtilityTimeStampTest, AStampTurnsBackIntoItsWallClockTime) {
  // 3661 is 1 h 1 min 1 s, on top of the eight hours.
  const DateTime time = Utility::GetDateTimeFromTimeStamp(28'800 + 3'661);
  EXPECT_EQ(time, DateTime(1970, 1, 1, 9, 1, 1));
  EXPECT_EQ(time.kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(-28'800), DateTime(1969, 12, 31, 16, 0, 0));
}

}  // namespace
}  // namespace util

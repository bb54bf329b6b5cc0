/*
 * Checks a calendar time type that stores a tick count and a kind. Parts go in through the
 * constructor, become ticks, and are read back from a second object built from those ticks alone.
 * Bad parts and out-of-range sums must throw. Conversions between local time and UTC depend on the
 * process's time zone, so that test pins one first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "tests/support/ScopedTimeZone.h"

namespace engine {
namespace {

TEST(DateTimeTest, CalendarPartsRoundTripThroughTicks) {
  // The first and last rows are the ends of the calendar. 29 February 2000 exists because a
  // century year divisible by 400 is a leap year.
  const struct {
    int y, mo, d, h, mi, s;
  } cases[] = {{1, 1, 1, 0, 0, 0},
               {1970, 1, 1, 0, 0, 0},
               {2000, 2, 29, 23, 59, 59},
               {2026, 12, 26, 1, 2, 3},
               {9999, 12, 31, 23, 59, 59}};
  for (const auto& c : cases) {
    const DateTime time(c.y, c.mo, c.d, c.h, c.mi, c.s);
    const DateTime back(time.ticks());
    EXPECT_EQ(back.year(), c.y);
    EXPECT_EQ(back.month(), c.mo);
    EXPECT_EQ(back.day(), c.d);
    EXPECT_EQ(back.hour(), c.h);
    EXPECT_EQ(back.minute(), c.mi);
    EXPECT_EQ(back.second(), c.s);
  }
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
}

TEST(DateTimeTest, RefusesWhatIsNotACalendarTime) {
  EXPECT_THROW(DateTime(2025, 2, 29), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(2025, 1, 1, 24, 0, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
  // A day of 86,400 seconds lands on 1 January 10000, just past the last valid year.
  EXPECT_THROW(DateTime(9999, 12, 31).AddSeconds(86'400), ArgumentOutOfRangeError);
  // NaN compares false with both limits, so a plain range check would let it through.
  EXPECT_THROW(DateTime(2025, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()),
               ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(2025, 1, 1).AddSeconds(std::numeric_limits<double>::infinity()),
               ArgumentOutOfRangeError);
}

TEST(DateTimeTest, UtcNowIsUtcAndAfterThisCodeWasWritten) {
  const DateTime now = DateTime::UtcNow();
  EXPECT_EQ(now.kind(), DateTimeKind::Utc);
  EXPECT_GT(now, DateTime(2026, 1, 1));
}

TEST(DateTimeTest, ConvertsBetweenLocalAndUtcThroughTheSystemTimeZone) {
  // Must be in place before the first conversion. The expected values follow from its offsets: one
  // hour ahead of UTC in winter, two in summer, so 00:30 on 1 July is 22:30 on 30 June.
  const ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
  const struct {
    DateTime local;
    DateTime utc;
  } cases[] = {
      {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local),
       DateTime(2026, 1, 15, 11, 0, 0, DateTimeKind::Utc)},
      {DateTime(2026, 7, 1, 0, 30, 0, DateTimeKind::Local),
       DateTime(2026, 6, 30, 22, 30, 0, DateTimeKind::Utc)},
      // Still winter time, though read as UTC this wall time is already summer time.
      {DateTime(2026, 3, 29, 1, 30, 0, DateTimeKind::Local),
       DateTime(2026, 3, 29, 0, 30, 0, DateTimeKind::Utc)},
  };
  for (const auto& c : cases) {
    // Seven extra ticks are far less than a second, so a conversion that works in whole seconds
    // would lose them.
    const DateTime utc = c.local.AddTicks(7).ToUniversalTime();
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ticks(), c.utc.ticks() + 7);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ticks(), c.local.ticks() + 7);
  }
  // Unspecified counts as local one way and as UTC the other.
  EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0).ToUniversalTime().hour(), 11);
  EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0).ToLocalTime().hour(), 13);
  // The calendar's ends hold rather than fail.
  EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().ticks(), 0);
  // Adding the zone's hour would pass the last tick, so the result stops there.
  EXPECT_EQ(DateTime(DateTime::kMaxTicks, DateTimeKind::Utc).ToLocalTime().ticks(),
            DateTime::kMaxTicks);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

TEST(DateTimeTest, CalendarPartsRoundTripThroughTicks) {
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
  EXPECT_THROW(DateTime(9999, 12, 31).AddSeconds(86'400), ArgumentOutOfRangeError);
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

}  // namespace
}  // namespace engine

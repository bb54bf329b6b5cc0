/*
 * Checks that a timestamp taken once from the clock then advances with scaled game time, and that
 * it can be read in larger units. Both tests refresh the reference before reading a stamp, because
 * later stamps are counted from that refresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/TimeStampHelper.h"
#include "utility/Utility.h"

namespace util {
namespace {

TEST(TimeStampHelperTest, FollowsScaledGameTimeFromOneReadOfTheClock) {
  ServiceWorld w;
  w.Frames(150);  // the game time at the refresh is the reference, not the stamp's offset
  TimeStampHelper::RefreshTimeStampReference();
  EXPECT_TRUE(TimeStampHelper::isEverTimeStamped());
  const std::int32_t start = TimeStampHelper::RoughTimeStamp();
  EXPECT_LE(std::abs(start - Utility::GetTimeStamp()), 1);
  // At 60 frames a second, 61 frames are just over one second, so the extra frame keeps rounding
  // from leaving the stamp at start.
  w.Frames(61);
  EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), start + 1);
  engine::Time::SetTimeScale(0.0f);
  w.Frames(120);
  EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), start + 1) << "it stands still at time scale 0";
}

TEST(TimeStampHelperTest, UnitsDivideInSinglePrecisionAndAnUnknownUnitIsRefused) {
  ServiceWorld w;
  TimeStampHelper::RefreshTimeStampReference();
  const std::int32_t seconds = TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Second);
  EXPECT_EQ(seconds, TimeStampHelper::RoughTimeStamp());
  // About 1.7e9 seconds: single precision holds them to 128 s.
  EXPECT_LE(std::abs(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Minute) - seconds / 60), 2);
  // Integer division gives the exact hour, while the helper divides a rounded float. A 128 s step
  // can cross one hour boundary, hence the tolerance of 1.
  EXPECT_LE(std::abs(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Hour) - seconds / 3600), 1);
  EXPECT_LE(std::abs(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Day) - seconds / 86400), 1);
  try {
    TimeStampHelper::GetRoughTimeStamp(static_cast<TimeStampUnit>(4));
    ADD_FAILURE() << "no error";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Invalid TimeStampUnit");
  }
}

}  // namespace
}  // namespace util

/*
 * Compares the handles returned by the wait cache: equal handles mean the wait was shared. This is
 * checked per duration, after a clear and with sharing turned off.
 */
#include <gtest/gtest.h>

#include <limits>

#include "utility/Yielders.h"

namespace util {
namespace {

TEST(YieldersTest, SecondsWaitsAreSharedPerDurationUntilCleared) {
  const auto first = Yielders::GetWaitForSeconds(0.5f);
  EXPECT_EQ(Yielders::GetWaitForSeconds(0.5f), first);
  EXPECT_NE(Yielders::GetWaitForSeconds(0.25f), first);
  EXPECT_EQ(first->seconds, 0.5f);
  EXPECT_FALSE(first->realtime);
  Yielders::ClearWaitForSeconds();
  EXPECT_NE(Yielders::GetWaitForSeconds(0.5f), first);
}

TEST(YieldersTest, RealtimeAndNotANumberWaitsAreNewOnEveryCall) {
  const auto realtime = Yielders::GetWaitForSecondsRealtime(1.0f);
  EXPECT_TRUE(realtime->realtime);
  EXPECT_NE(Yielders::GetWaitForSecondsRealtime(1.0f), realtime);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is not equal to itself, so it cannot be found again as a key and each call has to make a
  // wait.
  EXPECT_NE(Yielders::GetWaitForSeconds(nan), Yielders::GetWaitForSeconds(nan));
}

TEST(YieldersTest, DisabledGivesANewWaitOnEveryAccess) {
  EXPECT_EQ(Yielders::EndOfFrame(), Yielders::EndOfFrame());
  EXPECT_EQ(Yielders::FixedStep(), Yielders::FixedStep());
  Yielders::Enabled = false;
  EXPECT_NE(Yielders::EndOfFrame(), Yielders::EndOfFrame());
  EXPECT_NE(Yielders::FixedStep(), Yielders::FixedStep());
  EXPECT_NE(Yielders::GetWaitForSeconds(0.5f), Yielders::GetWaitForSeconds(0.5f));
  // Enabled is static, so leaving it false would carry over into later tests.
  Yielders::Enabled = true;
}

}  // namespace
}  // namespace util

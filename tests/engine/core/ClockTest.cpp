/*
 * Advances a Clock by hand and checks that fixed time keeps pace with scaled time, both over many
 * small frames and when more steps fall due than the cap allows.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Takes steps until the clock has none to give, as a frame loop would, and returns how many there
// were.
int StepsOf(Clock& clock) {
  int steps = 0;
  while (clock.TakeFixedStep()) ++steps;
  return steps;
}

TEST(ClockTest, FixedTimeNeverRunsAheadOfScaledTime) {
  Clock clock;
  for (int i = 0; i < 100000; ++i) {
    clock.Advance(0.0199995f);
    StepsOf(clock);
  }
  // 100000 frames of 0.0199995 add up to 1999.95, so accumulated rounding would show here.
  EXPECT_NEAR(clock.time(), 1999.95, 1e-3);
  EXPECT_LE(clock.fixedTime(), clock.time() + 1e-6);
  EXPECT_GT(clock.fixedTime(), clock.time() - Clock::kFixedDeltaTime);
}

TEST(ClockTest, StepsBeyondTheCapAreSkippedWithOneWarning) {
  LogCapture capture;
  Clock clock;
  clock.SetTimeScale(100.0f);
  clock.Advance(1.0f);
  EXPECT_EQ(StepsOf(clock), Clock::kMaximumFixedSteps);
  EXPECT_FALSE(clock.TakeFixedStep());
  EXPECT_NEAR(clock.fixedTime(), clock.time(), Clock::kFixedDeltaTime);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);

  clock.Advance(1.0f);
  EXPECT_EQ(StepsOf(clock), Clock::kMaximumFixedSteps);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "warned once per clock";

  // Had the skipped steps been kept as a backlog, this short frame would yield more than 2.
  clock.SetTimeScale(1.0f);
  clock.Advance(0.05f);
  EXPECT_EQ(StepsOf(clock), 2) << "only the remainder below one step was carried";
  EXPECT_NEAR(clock.fixedTime(), clock.time(), Clock::kFixedDeltaTime);
}

}  // namespace
}  // namespace engine

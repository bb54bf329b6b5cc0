/*
 * Drives countdown timers through simulated frames and compares their whole-second stamp with the
 * device clock. Registering a timer ticks it once on the spot and may even complete it; later
 * ticks come from one pass per frame, last registered first. A finished timer holds its id until
 * the late step of a frame removes it. Simulated frames pass much faster than real time, so the
 * gap between stamp and device clock shows which of the two the stamp is following.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/GlobalTimer.h"
#include "utility/Utility.h"

namespace util {
namespace {

using Timer = GlobalTimer::Timer;

TEST(GlobalTimerTest, FrameAndFixedTimesAreZeroBeforeTheFirstStepsThenFollowTheEngine) {
  ServiceWorld w;
  EXPECT_EQ(GlobalTimer::deltaTime(), 0.0f);
  EXPECT_EQ(GlobalTimer::fixedDeltaTime(), 0.0f);
  w.Frames(2);
  EXPECT_FLOAT_EQ(GlobalTimer::deltaTime(), ServiceWorld::kFrameTime);
  EXPECT_FLOAT_EQ(GlobalTimer::fixedDeltaTime(), engine::Time::fixedDeltaTime());
}

TEST(GlobalTimerTest, ATimerFiveSecondsAheadReportsFiveThenCountsDownAndCompletesOnTheStamp) {
  ServiceWorld w;
  std::vector<std::string> calls;
  const std::int32_t stamp = GlobalTimer::CurrentTimeStamp() + 5;
  auto timer = GlobalTimer::RegisteTimer(
      "race", stamp,
      [&](std::int32_t left) {
        // Ticks come every frame, so about sixty in a row carry the same number of seconds; only
        // changes are recorded.
        if (calls.empty() || calls.back() != std::to_string(left))
          calls.push_back(std::to_string(left));
      },
      [&] { calls.push_back("complete@" + std::to_string(GlobalTimer::CurrentTimeStamp())); });
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"5"});
  // 298 frames are about 4.97 s, just short of the stamp, and four more make about 5.03 s, just
  // past it. The margin on both sides keeps float rounding from deciding the result.
  w.Frames(298);
  EXPECT_FALSE(timer->Finished);
  w.Frames(4);
  EXPECT_TRUE(timer->Finished);
  EXPECT_EQ(calls, (std::vector<std::string>{"5", "4", "3", "2", "1", "0",
                                             "complete@" + std::to_string(stamp)}));
}

TEST(GlobalTimerTest, AnIdIsTakenUntilTheLateStepRemovesItsFinishedTimer) {
  ServiceWorld w;
  int completed = 0;
  GlobalTimer::Instance();  // its creation reads the device clock
  const auto now = GlobalTimer::CurrentTimeStamp();
  auto done = GlobalTimer::RegisteTimer("id", now, nullptr, [&] { ++completed; });
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->Finished);  // a stamp already reached completes inside the registration
  LogCapture log;
  // The first timer is finished but still listed, so its id counts as taken and null comes back.
  // After one frame the same call succeeds.
  EXPECT_EQ(GlobalTimer::RegisteTimer("id", now + 10, nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Counter with given id is already exist!"));
  w.Frames();
  EXPECT_NE(GlobalTimer::RegisteTimer("id", now + 10, nullptr, nullptr), nullptr);
  EXPECT_EQ(completed, 1);
}

TEST(GlobalTimerTest, RenewingDisposesTheOldTimerWithoutCompletingIt) {
  ServiceWorld w;
  GlobalTimer::Instance();
  const auto now = GlobalTimer::CurrentTimeStamp();
  bool oldCompleted = false;
  auto old = GlobalTimer::RegisteTimer("t", now + 100, nullptr, [&] { oldCompleted = true; });
  auto renewed = GlobalTimer::RenewTimer(*old, now + 3, nullptr, nullptr);
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, old);
  EXPECT_TRUE(old->Finished);
  EXPECT_EQ(old->completeTimeStamp, 0);
  EXPECT_EQ(renewed->LeftTime(), 3);
  // The last argument turns a taken id into a renewal instead of an error: `renewed` is finished
  // and a timer with 7 s left takes its place.
  auto viaAutoRenew = GlobalTimer::RegisteTimer("t", now + 7, nullptr, nullptr, true);
  EXPECT_EQ(viaAutoRenew->LeftTime(), 7);
  EXPECT_TRUE(renewed->Finished);
  // Renewing an id that is not registered simply registers it.
  EXPECT_NE(GlobalTimer::RenewTimer("unknown", now + 1, nullptr, nullptr), nullptr);
  w.Frames();
  EXPECT_FALSE(oldCompleted);
}

TEST(GlobalTimerTest, CallbacksThatRegisterOrRenewDuringTheTicksKeepEveryTimerToOneTick) {
  ServiceWorld w;
  GlobalTimer::Instance();
  const auto now = GlobalTimer::CurrentTimeStamp();
  int firstTicks = 0;
  int secondTicks = 0;
  GlobalTimer::RegisteTimer(
      "first", now + 100, [&](std::int32_t) { ++firstTicks; }, nullptr);
  GlobalTimer::RegisteTimer(
      "second", now + 100,
      [&](std::int32_t) {
        if (++secondTicks == 2) {
          GlobalTimer::RenewTimer(
              "first", now + 50, [&](std::int32_t) { ++firstTicks; }, nullptr);
          GlobalTimer::RegisteTimer("third", now + 50, nullptr, nullptr);
        }
      },
      nullptr);
  // Registration has already ticked both callbacks once. Starting from 1, "second" reaches 2 on
  // its first tick from the pass, and that is when it renews "first" and adds "third".
  firstTicks = secondTicks = 1;
  w.Frames();
  // The pass ran last to first: "second" renewed "first" before its turn came, so the only
  // tick of the renewed one is the one inside its registration.
  EXPECT_EQ(secondTicks, 2);
  EXPECT_EQ(firstTicks, 2);
  w.Frames();
  // Now the renewed "first" gets its tick from the pass, 2 to 3. The disposed one adds nothing,
  // and "second" is past 2, so it does not renew again.
  EXPECT_EQ(firstTicks, 3);
}

TEST(GlobalTimerTest, TheStampIsReadFromTheDeviceClockAfterMoreThanSixtySecondsOfFrames) {
  ServiceWorld w;
  GlobalTimer::Instance();
  w.Frames(3599);  // 59.98 s of frames, far ahead of the wall clock
  // Hardly any real time has passed, so the stamp leads by about 60. The tolerance of 1 covers the
  // rounding of both stamps to whole seconds.
  EXPECT_NEAR(GlobalTimer::CurrentTimeStamp() - Utility::GetTimeStamp(), 60, 1);
  // 3602 frames are about 60.03 s, which crosses the limit and brings the stamp back to the device
  // clock.
  w.Frames(3);
  EXPECT_NEAR(GlobalTimer::CurrentTimeStamp() - Utility::GetTimeStamp(), 0, 1);
}

TEST(GlobalTimerTest, SystemTimeSettingFollowsTheDeviceClockEveryFrame) {
  ServiceWorld w;
  auto& setting = static_cast<GlobalTimerSetting&>(
      w.world.assets().Add("GlobalTimerSetting", engine::MakeObject<GlobalTimerSetting>()));
  setting.refreshTimeMethod = RefreshTimeMethod::SystemDateTime;
  GlobalTimer::Instance();
  // 600 frames are 10 s; a stamp that added up frame time would be about 10 ahead here.
  w.Frames(600);
  EXPECT_NEAR(GlobalTimer::CurrentTimeStamp() - Utility::GetTimeStamp(), 0, 1);
}

TEST(GlobalTimerTest, RegainingFocusResynchronisesAndCallsOnResume) {
  ServiceWorld w;
  GlobalTimer& timer = GlobalTimer::Instance();
  int resumed = 0;
  timer.OnResume = [&] { ++resumed; };
  w.Frames(1200);  // 20 s ahead of the wall clock
  w.world.SetFocus(false);
  w.Frames();
  EXPECT_EQ(resumed, 0);
  w.world.SetFocus(true);
  w.Frames();
  EXPECT_EQ(resumed, 1);
  EXPECT_NEAR(GlobalTimer::CurrentTimeStamp() - Utility::GetTimeStamp(), 0, 1);
}

TEST(GlobalTimerTest, DisposeEndsATimerOnceAndItNeverTicksAgain) {
  ServiceWorld w;
  int ticks = 0;
  auto timer = GlobalTimer::RegisteTimer(
      "d", GlobalTimer::CurrentTimeStamp() + 9, [&](std::int32_t) { ++ticks; }, nullptr);
  // The second call must change nothing: disposing a finished timer is allowed.
  timer->Dispose();
  timer->Dispose();
  EXPECT_TRUE(timer->Finished);
  EXPECT_EQ(timer->completeTimeStamp, 0);
  w.Frames(3);
  // The single tick is the one made inside the registration.
  EXPECT_EQ(ticks, 1);
}

TEST(GlobalTimerTest, ATimerCallbackThatDestroysTheTimersObjectEndsItsServiceCleanly) {
  ServiceWorld w;
  GlobalTimer& first = GlobalTimer::Instance();
  // The reference `first` dangles once the object is destroyed, so the later check goes through a
  // Ref, which then reads as false.
  const engine::Ref<GlobalTimer> firstRef(first);
  const auto now = GlobalTimer::CurrentTimeStamp();
  int laterTicks = 0;
  GlobalTimer::RegisteTimer(
      "later", now + 100, [&](std::int32_t) { ++laterTicks; }, nullptr);
  // Registration calls the callback at once. Without this switch the object would be destroyed
  // there and not in the middle of a pass.
  bool armed = false;
  GlobalTimer::RegisteTimer(
      "bomb", now + 100,
      [&](std::int32_t) {
        if (armed) engine::DestroyNow(first.sceneObject());
      },
      nullptr);
  armed = true;  // the pass runs last to first: the bomb goes off before "later" ticks
  w.Frames(2);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(laterTicks, 1) << "the pass ends with its timer; nothing ticks on a destroyed one";
  // The next use makes a new timer, whose list is empty.
  EXPECT_NE(GlobalTimer::RegisteTimer("later", now + 5, nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace util

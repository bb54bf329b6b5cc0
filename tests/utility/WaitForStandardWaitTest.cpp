/*
 * Polls keepWaiting() between hand-stepped frames to see when a wrapped wait ends. What is wrapped
 * is a delay in scaled seconds, another routine's handle, or a delay tied to a host object.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/scene/SceneObject.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/WaitForStandardWait.h"

namespace util {
namespace {

class Host : public engine::Component {};

TEST(WaitForStandardWaitTest, KeepsWaitingForOneSecondOfScaledTimeThenStops) {
  ServiceWorld w;
  WaitForStandardWait wait(engine::WaitSeconds{1.0f});
  EXPECT_TRUE(wait.keepWaiting());
  engine::Time::SetTimeScale(0.5f);
  w.Frames(100);  // 100 frames at half speed: 0.83 s of game time
  EXPECT_TRUE(wait.keepWaiting());
  // 125 frames in all give 125 / 60 * 0.5 = 1.04 s of game time, just past the one second.
  w.Frames(25);
  EXPECT_FALSE(wait.keepWaiting());
  // The scale is set by a static call, not on w, so put it back for later tests.
  engine::Time::SetTimeScale(1.0f);
}

TEST(WaitForStandardWaitTest, WrapsAnotherRoutinesHandle) {
  ServiceWorld w;
  Host& host = engine::SceneObject::Create("Host").AddComponent<Host>();
  auto twoFrames = []() -> engine::Enumerator {
    co_yield nullptr;
    co_yield nullptr;
  };
  // With two yields the routine outlasts the first frame and has ended by the third.
  const engine::RoutineHandle other = host.StartRoutine(twoFrames());
  WaitForStandardWait wait(host, other);
  w.Frames(1);
  EXPECT_TRUE(wait.keepWaiting());
  w.Frames(2);
  EXPECT_FALSE(wait.keepWaiting());
}

TEST(WaitForStandardWaitTest, StopsWaitingWhenItsHostGoesAndRefusesAnInactiveHost) {
  ServiceWorld w;
  Host& host = engine::SceneObject::Create("Host").AddComponent<Host>();
  WaitForStandardWait wait(host, engine::WaitSeconds{100.0f});
  // An inactive host ends the wait long before its 100 s are up.
  host.sceneObject().SetActive(false);
  EXPECT_FALSE(wait.keepWaiting());
  EXPECT_THROW(WaitForStandardWait(host, engine::WaitSeconds{1.0f}), engine::InvalidOperationError);
}

}  // namespace
}  // namespace util

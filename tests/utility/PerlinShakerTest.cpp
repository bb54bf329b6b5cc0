/*
 * Runs position shakes through a simulated frame loop and checks that they end on time and leave
 * the object where it would have been without them. The usual path is to start a shake, step
 * frames while the returned handle says it is running, and compare the final position with the
 * expected one. Those loops have a frame limit, so a shake that never ends cannot hang the run.
 * The remaining tests cover a target destroyed midway and arguments that are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/PerlinShaker.h"

namespace util {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Moves its object by a fixed step every frame, the motion a shake must keep.
class Drift : public engine::Component {
 public:
  // The step is added to the current position, so a shake that wrote back a position saved at its
  // start would wipe out this motion.
  void OnFrameStep() override { transform().SetPosition(transform().position() + step); }
  Vector3 step;
};

TEST(PerlinShakerTest, AShakeReturnsTheTransformHomeKeepingOtherMotion) {
  ServiceWorld w;
  engine::Random::Seed(7);
  SceneObject& target = SceneObject::Create("Camera");
  target.transform().SetPosition({1, 2, 3});
  Drift& drift = target.AddComponent<Drift>();
  drift.step = {0.01f, 0, 0};
  const engine::RoutineHandle shake =
      PerlinShaker::ShakePosition(target.transform(), {1, 1, 1}, 0.5f, 5.0f);
  float largest = 0.0f;
  int frames = 0;
  while (shake.running() && frames < 100) {
    w.Frames();
    ++frames;
    // This is where drift alone would have put the object: after 31 frames x is 1 + 0.31 = 1.31.
    // The distance from it is the shake's own offset.
    const Vector3 unshaken{1 + 0.01f * frames, 2, 3};
    largest = std::max(largest, Vector3::Distance(target.transform().position(), unshaken));
  }
  EXPECT_FALSE(shake.running());
  EXPECT_GT(largest, 0.01f) << "it shook";
  // At about 60 frames a second, 0.5 s is 30 frames, and the range leaves room for the frame that
  // ends the shake.
  EXPECT_NEAR(frames, 31, 1);
  const Vector3 home{1 + 0.01f * frames, 2, 3};
  EXPECT_LT(Vector3::Distance(target.transform().position(), home), 1e-4f);
  EXPECT_EQ(SceneObject::Find("PerlinShaker"), &PerlinShaker::Instance().sceneObject());
  EXPECT_EQ(PerlinShaker::Instance().sceneObject().scene()->name(), "KeptAcrossLoads");
}

TEST(PerlinShakerTest, DurationAndTimeScale) {
  struct Case {
    float duration;
    bool isIgnoreTimeScale;
    float timeScale;
    int framesToEnd;  // -1: still running after 60 frames
  };
  // Zero and negative durations end at once. With the time scale at 0, the shake that ignores it
  // still ends after about 16 frames, while the one that follows it never advances. A scale of 2
  // uses up 0.25 s in about 8 frames.
  for (const Case c :
       {Case{0.0f, false, 1.0f, 0}, Case{-1.0f, false, 1.0f, 0}, Case{0.25f, true, 0.0f, 16},
        Case{0.25f, false, 0.0f, -1}, Case{0.25f, false, 2.0f, 8}}) {
    SCOPED_TRACE(testing::Message()
                 << c.duration << " " << c.isIgnoreTimeScale << " " << c.timeScale);
    ServiceWorld w;
    engine::Time::SetTimeScale(c.timeScale);
    SceneObject& target = SceneObject::Create("Thing");
    target.transform().SetPosition({4, 5, 6});
    const engine::RoutineHandle shake = PerlinShaker::ShakePosition(
        target.transform(), {2, 2, 2}, c.duration, 3.0f, true, c.isIgnoreTimeScale);
    int frames = 0;
    while (shake.running() && frames < 60) {
      w.Frames();
      ++frames;
    }
    // Set back before the checks, so the continue below cannot skip it.
    engine::Time::SetTimeScale(1.0f);
    if (c.framesToEnd < 0) {
      EXPECT_TRUE(shake.running());
      continue;
    }
    EXPECT_NEAR(frames, c.framesToEnd, 1);
    EXPECT_LT(Vector3::Distance(target.transform().position(), {4, 5, 6}), 1e-4f);
  }
}

TEST(PerlinShakerTest, AShakeShorterThanAFrameStaysWithinItsMagnitudeAndReturnsHome) {
  for (const float duration : {0.01f, 1e-4f}) {
    SCOPED_TRACE(duration);
    ServiceWorld w;
    w.Frames();  // so the first step sees a whole frame time
    engine::Random::Seed(3);
    SceneObject& target = SceneObject::Create("Camera");
    const Vector3 home{1.25f, -2.5f, 3.75f};
    target.transform().SetPosition(home);
    const engine::RoutineHandle shake =
        PerlinShaker::ShakePosition(target.transform(), {1, 1, 1}, duration, 5.0f);
    int frames = 0;
    // The offset is read before each frame, so the first check covers the moment right after the
    // call. With a frame of about 1/60 s, one step passes a duration of 1e-4 s some 167 times
    // over; a fade that followed that ratio without a limit would throw the object far past its
    // magnitude of 1.
    do {
      const Vector3 offset = target.transform().position() - home;
      EXPECT_LE(std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)}), 1.0f);
      w.Frames();
    } while (shake.running() && ++frames < 10);
    EXPECT_FALSE(shake.running());
    EXPECT_LT(Vector3::Distance(target.transform().position(), home), 1e-5f);
  }
}

TEST(PerlinShakerTest, EndsQuietlyWhenItsTransformIsDestroyed) {
  ServiceWorld w;
  SceneObject& target = SceneObject::Create("Gone");
  const engine::RoutineHandle shake =
      PerlinShaker::ShakePosition(target.transform(), {1, 1, 1}, 1.0f, 1.0f);
  // Two frames leave the shake well inside its 1 s when the target goes, so it cannot have ended
  // by running out.
  w.Frames(2);
  engine::Destroy(target);
  w.Frames(2);
  EXPECT_FALSE(shake.running());
}

TEST(PerlinShakerTest, ValuesThatAreNotFiniteAreRefused) {
  ServiceWorld w;
  engine::Transform& t = SceneObject::Create("Thing").transform();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // The calls spoil one argument at a time: the duration twice, then one component of the
  // magnitude, then the last argument. An infinite duration would never run out.
  EXPECT_THROW(PerlinShaker::ShakePosition(t, {1, 1, 1}, nan, 1.0f), engine::ArgumentError);
  EXPECT_THROW(PerlinShaker::ShakePosition(t, {1, 1, 1}, inf, 1.0f), engine::ArgumentError);
  EXPECT_THROW(PerlinShaker::ShakePosition(t, {nan, 1, 1}, 1.0f, 1.0f), engine::ArgumentError);
  EXPECT_THROW(PerlinShaker::ShakePosition(t, {1, 1, 1}, 1.0f, inf), engine::ArgumentError);
  // Still at the origin, so a refused call has not moved the object.
  EXPECT_EQ(t.position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace util

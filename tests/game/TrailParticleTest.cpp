/*
 * Tests one particle's flight on its own, without a pool. StartTrace takes the first step itself,
 * later steps run once per frame until the particle lands, and the callback follows one frame
 * after landing. The target is either a fixed point, with a flag that scales speed by screen
 * height, or a transform that is followed. The fixture's callback appends to a shared list of
 * arrivals, and tests step frames and compare that list with the particle's position. Further
 * tests cover targets that vanish, restarts, refused settings and the longest flight time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/TrailParticle.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/GlobalTimer.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The position is a copy taken when the callback ran; the pointer is not owned and serves only to
// compare identity.
struct Arrival {
  SceneObject* object;
  Vector3 position;
};

class TrailParticleTest : public ::testing::Test {
 protected:
  TrailParticleTest() {
    util::GlobalTimer::deltaTime();  // the timer exists before the first frame
    w.Frames();                      // so the first step inside StartTrace sees a frame time
    // Turns the random launch off, so a test that does not set its own range gets a repeatable
    // flight driven by the pull alone.
    particle.explodeForceRandomRange = {0, 0};
  }

  // Adds one entry per report, so the size of arrivals counts how often callbacks ran. The lambda
  // captures the fixture, whose members must still exist when it is called.
  TrailParticle::TraceEndCallback Record() {
    return [this](SceneObject& object, Vector3 position) {
      arrivals.push_back({&object, position});
    };
  }

  Vector3 position() const { return coin.transform().position(); }

  // Frames until the callback ran, at most `limit`; the frames it took.
  int FramesToArrival(int limit = 1200) {
    int frames = 0;
    while (arrivals.empty() && frames < limit) {
      w.Frames();
      ++frames;
    }
    return frames;
  }

  // Members are built in this order: the world must exist before objects are created in it, and
  // the coin before its component. A test that destroys the coin must not use coin or particle
  // afterwards.
  GameWorld w;
  SceneObject& coin = SceneObject::Create("Coin");
  TrailParticle& particle = coin.AddComponent<TrailParticle>();
  SceneObject& counter = SceneObject::Create("Counter");
  std::vector<Arrival> arrivals;
};

TEST_F(TrailParticleTest, AFixedTargetFlightLandsThenReportsOneFrameLater) {
  // The range is small because the scaled flight multiplies it by the screen height; at 1920 the
  // launch is about 7.7 to 15.4 units.
  particle.explodeForceRandomRange = {0.004f, 0.008f};
  particle.acc = 0.5f;
  particle.acc_ad = 1.5f;
  particle.is2D = true;
  coin.transform().SetPosition({100, 200, 0});
  const Vector3 target{900, 1800, 0};
  particle.StartTrace(target, Record(), true);
  EXPECT_TRUE(particle.isFlying());
  int frames = 0;
  while (position() != target && frames < 600) {
    // The start is about 1789 units from the target, so 2000 allows a small swing outward but not
    // a particle that flies away.
    EXPECT_LT(Vector3::Distance(position(), target), 2000.0f) << "homing, not running off";
    w.Frames();
    ++frames;
  }
  ASSERT_EQ(position(), target);
  EXPECT_GT(frames, 3) << "a flight, not a jump";
  EXPECT_TRUE(arrivals.empty()) << "the callback waits one frame";
  w.Frames();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].object, &coin);
  EXPECT_EQ(arrivals[0].position, target);
  EXPECT_FALSE(particle.isFlying());
  // Three more frames show that the callback does not run a second time.
  w.Frames(3);
  EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(TrailParticleTest, ALaunchWithinDestroyRangeStillStepsOnceAndLandsAtTheNextTest) {
  particle.acc = 1.0f;
  const Vector3 target{0.3f, 0, 0};
  // The first step moves the particle without testing the distance, so even 0.3 units away it is
  // not placed on the target until the next frame.
  particle.StartTrace(target, Record(), false);
  EXPECT_GT(position().x, 0.0f) << "one physics step";
  EXPECT_LT(position().x, 0.3f);
  w.Frames();
  EXPECT_EQ(position(), target);
  EXPECT_TRUE(arrivals.empty());
  w.Frames();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, target);
}

TEST_F(TrailParticleTest, AHorizontalCrossingLandsOnlyWithinTheScaledDestroyRange) {
  engine::Screen::SetResolution(1080, 1920);
  // Distances from the three places to the target at (0, 500) are about 403, 1501 and 403, against
  // a range of 960. The first lands; the second has crossed but is too far; the third is close
  // enough but still has the target on its right, so nothing was crossed.
  struct Case {
    Vector3 placedAfterLaunch;
    bool lands;
  };
  // The target is 500 units up; the first step finds it on the right (delta.x = 0). Moved to
  // its left, the particle has crossed it: within 0.5 × 1920 it lands at once.
  for (const Case c :
       {Case{{50, 100, 0}, true}, Case{{50, -1000, 0}, false}, Case{{-50, 100, 0}, false}}) {
    SCOPED_TRACE(c.placedAfterLaunch.x + c.placedAfterLaunch.y);
    // A case that does not land leaves its flight running; the next StartTrace replaces it, so
    // only the list and the position need a reset.
    arrivals.clear();
    coin.transform().SetPosition({0, 0, 0});
    // Keeps the pull negligible, 0.0001 × 1920 / 60 = 0.0032 units in a step, so the outcome
    // depends on where the test puts the particle.
    particle.acc = 0.0001f;
    const Vector3 target{0, 500, 0};
    particle.StartTrace(target, Record(), true);
    coin.transform().SetPosition(c.placedAfterLaunch);
    w.Frames();
    EXPECT_EQ(position() == target, c.lands);
    w.Frames();
    EXPECT_EQ(arrivals.size(), c.lands ? 1u : 0u);
  }
}

TEST_F(TrailParticleTest, Is2DKeepsTheFlightInThePlane) {
  for (const bool planar : {true, false}) {
    SCOPED_TRACE(planar);
    arrivals.clear();
    coin.transform().SetPosition({0, 0, 0});
    particle.is2D = planar;
    particle.explodeForceRandomRange = {1, 2};
    particle.acc = 2.0f;
    particle.acc_ad = 4.0f;
    particle.StartTrace(Vector3(30, 10, 0), Record(), false);
    // StartTrace has already moved the particle, so the launch step is included before the loop
    // begins.
    float largestZ = std::abs(position().z);
    // The clock is not reset between the two passes, so 60 seconds bounds both together.
    while (arrivals.empty() && w.now() < 60.0) {
      w.Frames();
      largestZ = std::max(largestZ, std::abs(position().z));
    }
    ASSERT_EQ(arrivals.size(), 1u);
    if (planar) {
      // Exact equality is intended: start and target both have z = 0, and a planar flight must add
      // nothing to it.
      EXPECT_EQ(largestZ, 0.0f);
    } else {
      EXPECT_GT(largestZ, 0.0f) << "the launch leaves the plane";
    }
  }
}

TEST_F(TrailParticleTest, AFlatLaunchPutsItsWholeSpeedInThePlane) {
  particle.is2D = true;
  particle.explodeForceRandomRange = {1, 1};
  particle.smoothFactor = 0.0f;
  for (int launch = 0; launch < 5; ++launch) {
    coin.transform().SetPosition({0, 0, 0});
    particle.StartTrace(Vector3(1e6f, 0, 0), Record(), false);
    // The launch speed is exactly 1 and damping is off, so the first step must be 1 long within
    // the plane. Dropping z from a direction in space would make it shorter, and five launches
    // make a lucky pass unlikely.
    EXPECT_NEAR(position().magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(position().z, 0.0f);
  }
}

TEST_F(TrailParticleTest, ScreenScaledSpeedFollowsTheScreenHeight) {
  struct Case {
    int height;
    bool scaled;
    float factor;
  };
  for (const Case c :
       {Case{1920, false, 1.0f}, Case{1920, true, 1920.0f}, Case{960, true, 960.0f}}) {
    SCOPED_TRACE(c.height);
    engine::Screen::SetResolution(1080, c.height);
    coin.transform().SetPosition({0, 0, 0});
    particle.acc = 6.0f;
    particle.smoothFactor = 0.0f;
    particle.StartTrace(Vector3(0, 1e7f, 0), Record(), c.scaled);
    // The pull is 6 unscaled, 6 × 1920 = 11520 at full height and 6 × 960 = 5760 at half. The
    // target is so far away that landing cannot interfere.
    EXPECT_FLOAT_EQ(particle.currentAcc, 6.0f * c.factor);
    EXPECT_FLOAT_EQ(position().y, 6.0f * c.factor * util::GlobalTimer::deltaTime());
  }
}

TEST_F(TrailParticleTest, ScreenScaledSpeedAlsoMultipliesTheLaunchAndThePullGrowth) {
  engine::Screen::SetResolution(1080, 960);
  particle.is2D = true;
  particle.smoothFactor = 0.0f;
  particle.acc = 0.0f;
  for (const bool scaled : {false, true}) {
    SCOPED_TRACE(scaled);
    const float factor = scaled ? 960.0f : 1.0f;
    // The first half has no pull, so the distance covered is the launch alone: 2, or 2 × 960 =
    // 1920 when scaled. The tolerance grows with the factor because float error does too.
    coin.transform().SetPosition({0, 0, 0});
    particle.explodeForceRandomRange = {2, 2};
    particle.acc_ad = 0.0f;
    particle.StartTrace(Vector3(0, 1e7f, 0), Record(), scaled);
    EXPECT_NEAR(position().magnitude(), 2.0f * factor, 1e-3f * factor) << "the launch";

    coin.transform().SetPosition({0, 0, 0});
    // The second half has no launch and starts from acc = 0, so currentAcc holds just one frame of
    // growth: 3 × 960 / 60 = 48 when scaled.
    particle.explodeForceRandomRange = {0, 0};
    particle.acc_ad = 3.0f;
    particle.StartTrace(Vector3(0, 1e7f, 0), Record(), scaled);
    EXPECT_FLOAT_EQ(particle.currentAcc, util::GlobalTimer::deltaTime() * 3.0f * factor)
        << "the pull's growth";
  }
}

TEST_F(TrailParticleTest, DampingFollowsFrameTimeForAFixedTargetAndFramesForAMovingOne) {
  particle.explodeForceRandomRange = {1, 1};
  counter.transform().SetPosition({1e6f, 0, 0});
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving);
    engine::Time::SetTimeScale(2.0f);
    // One frame must pass at the new time scale before the launch, so that the first step already
    // uses the doubled frame time.
    w.Frames();
    coin.transform().SetPosition({0, 0, 0});
    if (moving) {
      particle.StartTrace(counter.transform(), Record());
    } else {
      particle.StartTrace(Vector3(1e6f, 0, 0), Record(), false);
    }
    // The flight began at the origin, so this position is also the length of the first step, and
    // the next step divided by it gives the damping.
    const Vector3 first = position();
    w.Frames();
    engine::Time::SetTimeScale(1.0f);
    const float ratio = (position() - first).magnitude() / first.magnitude();
    // Each step keeps 0.9 of the speed. At double time scale a fixed target damps for two frames'
    // worth of time, 0.9 × 0.9 = 0.81, while a moving target damps once per frame whatever its
    // length.
    EXPECT_NEAR(ratio, moving ? 0.9f : 0.81f, 1e-4f);
  }
}

TEST_F(TrailParticleTest, AMovingTargetIsFollowedEveryFrameAndReportedAtArrival) {
  particle.explodeForceRandomRange = {0.05f, 0.1f};
  particle.acc = 2.0f;
  particle.acc_ad = 4.0f;
  particle.destroyRange = 0.1f;
  counter.transform().SetPosition({3, 2, 0});
  particle.StartTrace(counter.transform(), Record());
  int frames = 0;
  while (arrivals.empty() && frames < 600) {
    // The target rises before each frame, including the one in which the callback waits, so it
    // ends 0.01 above the landed particle.
    counter.transform().SetPosition(counter.transform().position() + Vector3(0, 0.01f, 0));
    w.Frames();
    ++frames;
  }
  ASSERT_EQ(arrivals.size(), 1u);
  // The report gives the target's position at the time of the callback, not the point where the
  // particle was placed.
  EXPECT_EQ(arrivals[0].position, counter.transform().position());
  EXPECT_NEAR(Vector3::Distance(position(), counter.transform().position()), 0.01f, 1e-4f)
      << "placed on the target, which moved on for the one frame of waiting";
}

TEST_F(TrailParticleTest, ATargetDestroyedMidFlightEndsItWhereTheParticleIs) {
  particle.acc = 0.5f;
  counter.transform().SetPosition({50, 0, 0});
  particle.StartTrace(counter.transform(), Record());
  w.Frames(3);
  const Vector3 left = position();
  // DestroyNow acts at once, so the very next step finds the target gone.
  engine::DestroyNow(counter);
  w.Frames();
  EXPECT_EQ(position(), left) << "not moved once the target was gone";
  EXPECT_TRUE(arrivals.empty()) << "the callback waits one frame";
  w.Frames();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, left);
  EXPECT_FALSE(particle.isFlying());
}

TEST_F(TrailParticleTest, ATargetDestroyedWhileTheCallbackWaitsReportsWhereItLanded) {
  particle.acc = 1.0f;
  counter.transform().SetPosition({0.2f, 0, 0});
  particle.StartTrace(counter.transform(), Record());
  w.Frames();
  ASSERT_EQ(position(), Vector3(0.2f, 0, 0));
  // The particle has landed but has not reported yet. With no live target left to read, the report
  // must fall back on the landing point.
  engine::DestroyNow(counter);
  w.Frames();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, Vector3(0.2f, 0, 0));
}

TEST_F(TrailParticleTest, AFlightGoesOnWhileTheParticleIsInactiveAndEndsWhenItIsDestroyed) {
  particle.acc = 0.5f;
  particle.StartTrace(Vector3(40, 0, 0), Record(), false);
  // Deactivating the object does not stop the flight; a pool that takes a particle back early has
  // to allow for that.
  coin.SetActive(false);
  const float launched = position().x;
  w.Frames(2);
  EXPECT_GT(position().x, launched);
  engine::Destroy(coin);
  // Six hundred frames cover the longest flight time, so neither an arrival nor the forced landing
  // of a destroyed particle may report.
  w.Frames(600);
  EXPECT_TRUE(arrivals.empty());
}

TEST_F(TrailParticleTest, ANewStartReplacesTheFlightInProgress) {
  particle.acc = 1.0f;
  particle.StartTrace(Vector3(30, 0, 0), Record(), false);
  w.Frames(2);
  // The second target lies on the opposite side, so the recorded position shows which flight
  // reported. The five extra frames below would reveal a late report from the first.
  particle.StartTrace(Vector3(-30, 0, 0), Record(), false);
  FramesToArrival();
  w.Frames(5);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, Vector3(-30, 0, 0));
}

TEST_F(TrailParticleTest, ACallbackMayDestroyTheParticleOrFlyItAgain) {
  particle.acc = 1.0f;
  int calls = 0;
  particle.StartTrace(
      Vector3(0.2f, 0, 0),
      [&](SceneObject& object, Vector3) {
        // The new flight starts while the old one's callback is still running, and it must survive
        // the end of the old one. It reports through Record, so calls stays at 1.
        if (++calls == 1) {
          object.GetComponent<TrailParticle>()->StartTrace(Vector3(0.4f, 0, 0), Record(), false);
        }
      },
      false);
  // One frame to land and one for the callback.
  w.Frames(2);
  EXPECT_EQ(calls, 1);
  FramesToArrival();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, Vector3(0.4f, 0, 0));

  const engine::Ref<SceneObject> held = coin;
  particle.StartTrace(
      Vector3(0.6f, 0, 0),
      [&](SceneObject& object, Vector3) {
        ++calls;
        // The particle is destroyed from within its own callback, so the flight must not touch it
        // once the callback returns.
        engine::DestroyNow(object);
      },
      false);
  w.Frames(5);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(held);
}

TEST_F(TrailParticleTest, SettingsNoFlightCanUseAreRefused) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing; the constexpr
    // values can be used without a capture.
    void (*spoil)(TrailParticle&);
  };
  const Case cases[] = {
      {"destroyRange < 0", [](TrailParticle& p) { p.destroyRange = -0.5f; }},
      {"destroyRange NaN", [](TrailParticle& p) { p.destroyRange = kNaN; }},
      {"smoothFactor 1", [](TrailParticle& p) { p.smoothFactor = 1.0f; }},
      {"smoothFactor > 1", [](TrailParticle& p) { p.smoothFactor = 1.5f; }},
      {"smoothFactor < 0", [](TrailParticle& p) { p.smoothFactor = -0.1f; }},
      {"acc < 0", [](TrailParticle& p) { p.acc = -1.0f; }},
      {"acc inf", [](TrailParticle& p) { p.acc = kInf; }},
      {"acc_ad NaN", [](TrailParticle& p) { p.acc_ad = kNaN; }},
      {"launch < 0",
       [](TrailParticle& p) {
         // Only the lower bound is negative, so each bound has to be checked by itself.
         p.explodeForceRandomRange = {-1, 1};
       }},
      {"launch inf",
       [](TrailParticle& p) {
         p.explodeForceRandomRange = {0, kInf};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh particle per case keeps one bad setting from hiding behind another.
    TrailParticle& spoilt = SceneObject::Create("Spoilt").AddComponent<TrailParticle>();
    c.spoil(spoilt);
    EXPECT_THROW(spoilt.StartTrace(Vector3(1, 0, 0), Record(), false), engine::ArgumentError);
    EXPECT_THROW(spoilt.StartTrace(counter.transform(), Record()), engine::ArgumentError);
    EXPECT_FALSE(spoilt.isFlying());
  }
  EXPECT_THROW(particle.StartTrace(Vector3(kNaN, 0, 0), Record(), false), engine::ArgumentError);
  // An empty callback is refused at the start, not discovered at arrival.
  EXPECT_THROW(particle.StartTrace(Vector3(1, 0, 0), {}, false), engine::ArgumentError);
}

TEST_F(TrailParticleTest, SettingsThatOverflowOnceScaledByTheScreenAreRefused) {
  engine::Screen::SetResolution(1080, 1920);
  // A hundredth of the largest float is finite, but times 1920 it is about 19 times too large and
  // overflows to infinity.
  constexpr float kHuge = std::numeric_limits<float>::max() / 100.0f;
  struct Case {
    const char* name;
    void (*spoil)(TrailParticle&);
  };
  const Case cases[] = {
      {"acc", [](TrailParticle& p) { p.acc = kHuge; }},
      {"acc_ad", [](TrailParticle& p) { p.acc_ad = kHuge; }},
      {"launch",
       [](TrailParticle& p) {
         p.explodeForceRandomRange = {kHuge, kHuge};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = SceneObject::Create("Huge");
    TrailParticle& huge = object.AddComponent<TrailParticle>();
    huge.is2D = true;
    c.spoil(huge);
    // The check has to look at the scaled values and come before the first step, or the particle
    // would already have been moved to infinity.
    EXPECT_THROW(huge.StartTrace(Vector3(1e4f, 1e4f, 0), Record(), true), engine::ArgumentError);
    EXPECT_FALSE(huge.isFlying());
    const Vector3 at = object.transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "never placed off every screen";
    huge.StartTrace(Vector3(1e4f, 1e4f, 0), Record(), false);
    EXPECT_TRUE(huge.isFlying()) << "unscaled, the same settings fly";
    engine::DestroyNow(object);
  }
}

TEST_F(TrailParticleTest, AFlightThatCanNeverArriveLandsAfterTheLongestFlightTime) {
  LogCapture log;
  particle.acc = 0.0f;  // no pull at all: the particle never moves
  particle.StartTrace(Vector3(10, 0, 0), Record(), false);
  const int frames = FramesToArrival();
  ASSERT_EQ(arrivals.size(), 1u);
  // The flight ends after about 600 frames. The tolerance of 0.1 s is six frames, which covers the
  // frame the callback waits.
  EXPECT_NEAR(frames / 60.0f, 10.0f, 0.1f);
  EXPECT_EQ(arrivals[0].position, Vector3(10, 0, 0));
  // A flight that runs out of time is still placed on its target and reported, so whoever waits
  // for the callback gets it.
  EXPECT_EQ(position(), Vector3(10, 0, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "A trail particle still flying after 10 s lands on its target"));
}

}  // namespace
}  // namespace game

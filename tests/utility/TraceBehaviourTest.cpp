/*
 * Flies an object towards a fixed point or a moving transform, frame by frame, and records what
 * the end callback reports. StartTrace takes the first step itself, before it returns, and the
 * later steps run as the world advances its frames. Tests therefore set acceleration, damping and
 * burst before StartTrace and may look at the position right after it. Reaching the target snaps
 * the flyer to it, and the callback follows one frame later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/ObjectPoolManager.h"
#include "utility/TraceBehaviour.h"

namespace util {
namespace {

using engine::SceneObject;
using engine::Vector3;

// One call of the end callback. The object pointer only identifies the flyer and owns nothing.
struct Arrival {
  SceneObject* object;
  Vector3 position;
};

class TraceBehaviourTest : public ::testing::Test {
 protected:
  TraceBehaviourTest() {
    w.Frames();  // so the first step inside StartTrace sees a frame time
    // An empty range removes the random starting burst, so a flight depends only on the settings a
    // test chooses. Tests that need the burst set the range again.
    trace.explodeForceRandomRange = {0, 0};
  }

  // The callback captures the fixture and appends to arrivals, so one flight that ends once adds
  // exactly one entry. It may be passed to several flights, which then share the list.
  TraceBehaviour::EndCallback Record() {
    return [this](SceneObject& object, Vector3 position) {
      arrivals.push_back({&object, position});
    };
  }

  // Members are built in this order, and the scene objects below need the world to exist first. It
  // is also destroyed after them.
  ServiceWorld w;
  SceneObject& flyer = SceneObject::Create("Coin");
  TraceBehaviour& trace = flyer.AddComponent<TraceBehaviour>();
  SceneObject& goal = SceneObject::Create("Counter");
  std::vector<Arrival> arrivals;
};

TEST_F(TraceBehaviourTest, FliesToAMovingTargetSnapsAndReportsAFrameLater) {
  trace.explodeForceRandomRange = {0.05f, 0.1f};
  trace.acc = 2.0f;
  trace.acc_ad = 4.0f;
  goal.transform().SetPosition({3, 2, 0});
  trace.StartTrace(goal.transform(), Record());
  flyer.SetActive(false);  // the flight runs on the routine manager
  int frames = 0;
  // The limit of 600 frames turns a flight that never arrives into a failed assertion instead of
  // an endless loop.
  while (arrivals.empty() && frames < 600) {
    goal.transform().SetPosition(goal.transform().position() + Vector3(0, 0.001f, 0));
    w.Frames();
    ++frames;
  }
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_LT(frames, 600);
  EXPECT_EQ(arrivals[0].object, &flyer);
  // The callback gets the target's position as read in the frame of the report. The snap happened
  // a frame earlier, so the flyer itself trails by the 0.001 the target has moved since, which the
  // next check allows for.
  EXPECT_EQ(arrivals[0].position, goal.transform().position());
  EXPECT_LT(Vector3::Distance(flyer.transform().position(), goal.transform().position()), 0.002f)
      << "snapped to the target, which moved on for one frame";
  // Further frames must not report the same arrival again.
  w.Frames(3);
  EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(TraceBehaviourTest, CrossingTheTargetArrivesWithinRangeAndTurnsBackBeyondIt) {
  struct Case {
    float targetXAfterCrossing;
    bool arrives;
  };
  // The first step aims at x = 1 and moves the flyer slightly to the right. The target then jumps
  // behind it, so the next step sees it as crossed. At x = -0.1 it is about 0.3 away and counts as
  // reached; at x = -1 it is over 1 away, and the flight goes on.
  for (const Case c : {Case{-0.1f, true}, Case{-1.0f, false}}) {
    SCOPED_TRACE(c.targetXAfterCrossing);
    arrivals.clear();
    flyer.transform().SetPosition({0, 0, 0});
    trace.acc = 0.6f;
    trace.acc_ad = 0.0f;
    goal.transform().SetPosition({1, 0.3f, 0});
    trace.StartTrace(goal.transform(), Record());
    goal.transform().SetPosition({c.targetXAfterCrossing, 0.3f, 0});
    w.Frames(2);
    EXPECT_EQ(arrivals.size(), c.arrives ? 1u : 0u);
    if (c.arrives) {
      EXPECT_EQ(flyer.transform().position(), goal.transform().position());
      continue;
    }
    // Momentum may still carry the flyer to the right for a while, so the turn is judged after 30
    // frames against this position.
    const float x = flyer.transform().position().x;
    w.Frames(30);
    EXPECT_LT(flyer.transform().position().x, x) << "turned back towards the target";
  }
}

TEST_F(TraceBehaviourTest, ASpeedBeyondTheRemainingDistanceSnapsToAFixedTarget) {
  // 600 / 60 gives a first step of 10 units before damping, far past the target at x = 1.
  trace.acc = 600.0f;
  trace.StartTrace(Vector3(1, 0, 0), Record(), false);
  EXPECT_GT(flyer.transform().position().x, 5.0f) << "overshot on the first step";
  w.Frames();
  EXPECT_EQ(flyer.transform().position(), Vector3(1, 0, 0));
  // The snap and the callback are separate frames: after the first frame the flyer is on the
  // target but nothing has been reported yet.
  EXPECT_TRUE(arrivals.empty());
  w.Frames();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].position, Vector3(1, 0, 0));
}

TEST_F(TraceBehaviourTest, RelativeSpeedScalesTheAccelerationByTheScreenHeight) {
  const float height = static_cast<float>(engine::Screen::height());
  ASSERT_GT(height, 1.0f);
  for (const bool relative : {false, true}) {
    SCOPED_TRACE(relative);
    flyer.transform().SetPosition({0, 0, 0});
    trace.acc = 6.0f;
    // Without damping the first step is exactly the acceleration times the frame time: 6 / 60 =
    // 0.1 units, or 0.1 times the screen height when relative.
    trace.smoothFactor = 0.0f;
    // The target is so far up that no arrival check can interfere and the whole step goes into y.
    // The second pass starts its trace while the first flight is still under way.
    trace.StartTrace(Vector3(0, 1e6f, 0), Record(), relative);
    const float expected = 6.0f * (relative ? height : 1.0f) / 60.0f;
    EXPECT_NEAR(flyer.transform().position().y, expected, expected * 1e-3f);
  }
}

TEST_F(TraceBehaviourTest, RelativeSpeedScalesOnlyTheCrossingRangeNotTheCheckAfterEachFrame) {
  const float height = static_cast<float>(engine::Screen::height());
  // The tiny acceleration keeps the flyer near its start, so only the range check could end this
  // flight. If the check after each frame were scaled by the screen height too, a quarter of a
  // screen could count as arrived.
  trace.acc = 0.001f;
  trace.StartTrace(Vector3(0, 0.25f * height, 0), Record(), true);
  w.Frames(3);
  EXPECT_TRUE(arrivals.empty()) << "a quarter screen away is beyond the unscaled destroyRange";
  EXPECT_LT(flyer.transform().position().y, 1.0f);
}

TEST_F(TraceBehaviourTest, DampingFollowsTheFrameTimeNotTheFrameCount) {
  for (const float timeScale : {0.5f, 2.0f}) {
    SCOPED_TRACE(timeScale);
    // Equal bounds make the burst exactly 1 long, though its direction stays random. That is why
    // the magnitude is compared and not a coordinate.
    trace.explodeForceRandomRange = {1, 1};
    engine::Time::SetTimeScale(timeScale);
    // A new time scale shows in the frame time only after a frame has run, and the first step
    // inside StartTrace uses that frame time. Scale 0.5 should leave 0.9^0.5, about 0.949, of the
    // burst, and scale 2 should leave 0.81.
    w.Frames();
    flyer.transform().SetPosition({0, 0, 0});
    trace.StartTrace(Vector3(1e6f, 0, 0), Record(), false);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(flyer.transform().position().magnitude(), std::pow(0.9f, timeScale), 1e-4f)
        << "the first step moves by the burst damped over one frame time";
  }
}

TEST_F(TraceBehaviourTest, Is2DKeepsAFixedTraceInThePlane) {
  trace.explodeForceRandomRange = {0.5f, 1.0f};
  trace.is2D = true;
  trace.acc = 1.0f;
  trace.StartTrace(Vector3(4, 4, 0), Record(), false);
  for (int i = 0; i < 30 && arrivals.empty(); ++i) {
    // Checked before each frame, so the step taken inside StartTrace with its random burst is
    // covered as well.
    EXPECT_EQ(flyer.transform().position().z, 0.0f);
    w.Frames();
  }
}

TEST_F(TraceBehaviourTest, DestroyingTheFlyerEndsTheFlightWithoutOnEnd) {
  trace.acc = 0.1f;
  const engine::RoutineHandle flight = trace.StartTrace(Vector3(50, 0, 0), Record(), false);
  w.Frames(2);
  engine::Destroy(flyer);
  w.Frames(3);
  // The flight runs apart from the flyer, so it has to notice the destruction and stop by itself,
  // without calling back for an object that is gone.
  EXPECT_FALSE(flight.running());
  EXPECT_TRUE(arrivals.empty());
}

TEST_F(TraceBehaviourTest, AGoneTargetEndsTheFlightAtItsLastSeenPosition) {
  trace.acc = 0.1f;
  goal.transform().SetPosition({40, 0, 0});
  trace.StartTrace(goal.transform(), Record());
  w.Frames(2);
  engine::Destroy(goal);
  w.Frames(4);
  ASSERT_EQ(arrivals.size(), 1u);
  // The callback still comes, with the position the target had when last seen, so a caller waiting
  // for the end is not left hanging. The flyer stays where it was.
  EXPECT_EQ(arrivals[0].position, Vector3(40, 0, 0));
  EXPECT_LT(flyer.transform().position().x, 1.0f) << "no target to snap to";
}

TEST_F(TraceBehaviourTest, ANewTraceReplacesTheFlightAndOnEndMayRecoverThePooledFlyer) {
  auto templateObject = SceneObject::CreateDetached("Trail");
  TraceBehaviour& original = templateObject->AddComponent<TraceBehaviour>();
  original.acc = 600.0f;
  original.explodeForceRandomRange = {0, 0};
  TraceBehaviour& pooled = *ObjectPoolManager::GetObject<TraceBehaviour>(original, {}, {}, nullptr);
  nObjectPool& pool = ObjectPoolManager::GetObjectPool(original);
  int stale = 0;
  // This flight has taken its first step when the next call replaces it. Its callback must then
  // stay silent, which stale counts.
  pooled.StartTrace(
      Vector3(-100, 0, 0), [&](SceneObject&, Vector3) { ++stale; }, false);
  pooled.StartTrace(
      Vector3(2, 0, 0),
      [&](SceneObject& object, Vector3) { object.GetComponent<TraceBehaviour>()->RecoverSelf(); },
      false);
  w.Frames(3);
  EXPECT_EQ(stale, 0);
  EXPECT_FALSE(pooled.sceneObject().activeSelf());
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(TraceBehaviourTest, ACopyOfAFlyingCoinLeavesTheOriginalsFlightAlone) {
  trace.acc = 0.1f;
  const engine::RoutineHandle flight = trace.StartTrace(Vector3(50, 0, 0), Record(), false);
  // The copy is made while the original is in flight. Starting a trace on it must not stop the
  // flight that the original began.
  TraceBehaviour& copy = SceneObject::Instantiate(trace);
  copy.StartTrace(Vector3(-50, 0, 0), Record(), false);
  w.Frames();
  EXPECT_TRUE(flight.running());
}

TEST_F(TraceBehaviourTest, SettingsThatWouldPoisonTheFlightAreRefused) {
  EXPECT_THROW(trace.StartTrace(goal.transform(), nullptr), engine::ArgumentError);
  EXPECT_THROW(trace.StartTrace(Vector3(NAN, 0, 0), Record(), false), engine::ArgumentError);
  // Damping of 1 or more, a negative value and NaN are all refused; other tests use 0, so the
  // lower bound is allowed.
  for (const float smoothFactor : {1.5f, 1.0f, -0.1f, NAN}) {
    trace.smoothFactor = smoothFactor;
    EXPECT_THROW(trace.StartTrace(goal.transform(), Record()), engine::ArgumentError)
        << smoothFactor;
  }
  // Restored to a valid value so that the infinite acceleration is the only reason left to refuse.
  trace.smoothFactor = 0.1f;
  trace.acc = INFINITY;
  EXPECT_THROW(trace.StartTrace(goal.transform(), Record()), engine::ArgumentError);
  // Still at the origin: the settings are checked before the first step moves anything.
  EXPECT_EQ(flyer.transform().position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace util

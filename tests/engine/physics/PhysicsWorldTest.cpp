/*
 * Drives the physics world through whole frames and checks which trigger callbacks arrive, in what
 * order, and where shapes reach. Tests start by constructing a World, since the helpers create
 * objects in, and step, whichever world is current. A kinematic runner or probe supplies the
 * rigidbody of a pair, while the gates and test shapes have none. Recorders on the objects append
 * a line per callback to logs held by the test, and the assertions read those logs together with
 * the overlap count. Frames last 1/60 s and fixed steps 0.02 s, so a frame can pass without any
 * physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/TriggerRecorder.h"

namespace engine {
namespace {

using physics_test::Collapsed;
using physics_test::TriggerRecorder;
using Lines = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// Moves its object along +z each frame, as a runner does.
class Mover : public Component {
 public:
  // The speed is in units per second. At 3 the object moves 3 / 60 = 0.05 units in a frame of
  // kFrame, the figure that the tolerances on enter and exit positions are built on.
  explicit Mover(float speed) : speed_(speed) {}
  void OnFrameStep() override {
    // Moving the transform, not the body, means the physics world has to pick the change up at its
    // next fixed step. World space keeps the path on +z even if the object is turned.
    transform().Translate(Vector3(0, 0, speed_ * World::Get().clock().deltaTime()), Space::World);
  }

 private:
  float speed_;
};

BoxCollider& AddBox(SceneObject& object, Vector3 size, bool trigger) {
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return box;
}

// The runner's box reaches 0.25 from its centre, so it touches a unit gate while their centres are
// less than 0.25 + 0.5 = 0.75 apart along z. Its kinematic body makes the pair count, as gates
// carry no body of their own. The recorder writes through `log` on each callback, so the log has
// to be alive whenever the world steps.
SceneObject& MakeRunner(Lines* log) {
  SceneObject& runner = SceneObject::Create("Runner");
  runner.SetTag("Player");
  AddBox(runner, Vector3(0.5f, 0.5f, 0.5f), true);
  runner.AddComponent<Rigidbody>().SetIsKinematic(true);
  runner.AddComponent<TriggerRecorder>(log);
  return runner;
}

// Makes a unit trigger box without a rigidbody, spanning z - 0.5 to z + 0.5. The name matters to
// callers, because the logs identify objects by name alone.
SceneObject& MakeGate(const std::string& name, float z, Lines* log) {
  SceneObject& gate = SceneObject::Create(name);
  gate.transform().SetPosition(Vector3(0, 0, z));
  AddBox(gate, Vector3::one(), true);
  gate.AddComponent<TriggerRecorder>(log);
  return gate;
}

// Three frames come to 0.05 s, which holds two fixed steps of 0.02 s. That is why many tests run
// three: one step for the enter and one more for a stay.
void RunFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// The gates stand at z = 2, 4 and 6. The runner touches the first from z = 1.25 to 2.75 and the
// second from 3.25, so it is never in two gates at once and the log can be compared as one plain
// sequence.
TEST(PhysicsWorldTest, RunnerThroughARowOfTriggersGetsEnterStayExitInOrderOnBothSides) {
  World world;
  Lines runnerLog;
  Lines gateLog[3];
  SceneObject& runner = MakeRunner(&runnerLog);
  runner.AddComponent<Mover>(3.0f);
  std::vector<TriggerRecorder*> gates;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Gate" + std::to_string(i + 1);
    gates.push_back(MakeGate(name, 2.0f * static_cast<float>(i + 1), &gateLog[i])
                        .GetComponent<TriggerRecorder>());
  }

  RunFrames(world, 150);  // 2.5 s: the runner ends at z = 7.5, past every gate

  // The number of stays depends on how fixed steps fall between frames, so runs of them are folded
  // into one line before the comparison. The raw count has its own check below.
  EXPECT_EQ(Collapsed(runnerLog),
            (Lines{"Runner enter Gate1", "Runner stay Gate1", "Runner exit Gate1",
                   "Runner enter Gate2", "Runner stay Gate2", "Runner exit Gate2",
                   "Runner enter Gate3", "Runner stay Gate3", "Runner exit Gate3"}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Collapsed(gateLog[i]), (Lines{"Gate" + std::to_string(i + 1) + " enter Runner",
                                            "Gate" + std::to_string(i + 1) + " stay Runner",
                                            "Gate" + std::to_string(i + 1) + " exit Runner"}));
    // In 0.5 s inside a gate the runner sees 24 to 26 fixed steps, each a stay but the first.
    const auto stays = std::count(gateLog[i].begin(), gateLog[i].end(),
                                  "Gate" + std::to_string(i + 1) + " stay Runner");
    // The runner covers 1.5 units of contact at 3 units per second, which is 0.5 s or about 25
    // fixed steps, the first of them an enter. The bounds leave slack for where the steps fall and
    // for rounding.
    EXPECT_GE(stays, 22);
    EXPECT_LE(stays, 26);
  }
  // Enter and exit come at the first fixed step after the boxes meet or part: the runner moves
  // 0.05 a frame, and at most two frames pass between fixed steps.
  auto& recorder = *runner.GetComponent<TriggerRecorder>();
  for (std::size_t line = 0; line < runnerLog.size(); ++line) {
    // The gate's digit is the last character of the line, so "Runner enter Gate2" gives 2 and a
    // gate centre of z = 4. This works only while gate numbers have a single digit.
    const float gateZ = 2.0f * static_cast<float>(runnerLog[line].back() - '0');
    // The recorder pushes one depth for each line it writes, so the same index fits both lists.
    // Clearing the log during this test would break the match.
    const float z = recorder.depths[line];
    if (runnerLog[line].find(" enter ") != std::string::npos) {
      // For Gate1 the boxes meet at z = 1.25, so the enter must be seen after 1.25 and no later
      // than 1.35. The extra 1e-4 absorbs the rounding of the many small moves.
      EXPECT_GT(z, gateZ - 0.75f) << runnerLog[line];
      EXPECT_LE(z, gateZ - 0.75f + 0.1f + 1e-4f) << runnerLog[line];
    } else if (runnerLog[line].find(" exit ") != std::string::npos) {
      // The same window applies on the far side: the boxes of Gate1 part at z = 2.75, and the exit
      // must come by 2.85. Stay lines fall through both branches unchecked.
      EXPECT_GT(z, gateZ + 0.75f) << runnerLog[line];
      EXPECT_LE(z, gateZ + 0.75f + 0.1f + 1e-4f) << runnerLog[line];
    }
  }
  EXPECT_NEAR(runner.GetComponent<Rigidbody>()->velocity().z, 3.0f, 0.6f)
      << "a kinematic body's velocity follows its moves";
  EXPECT_EQ(PhysicsWorld::Get().overlapCount(), 0);
}

// Within one step the order is by kind first: a pair entered later in the join order still
// comes before a pair that stays, and exits come last.
TEST(PhysicsWorldTest, OneStepSendsItsEntersThenItsStaysThenItsExits) {
  World world;
  Lines runnerLog;
  Lines unused;
  MakeRunner(&runnerLog);
  MakeGate("Stayed", 0, &unused);
  SceneObject& left = MakeGate("Left", 0, &unused);
  RunFrames(world, 3);
  // All three boxes lie on one another, yet two overlaps are expected, not three. The two gates
  // have no body between them, so their own pair does not count.
  ASSERT_EQ(PhysicsWorld::Get().overlapCount(), 2);

  // One object now leaves and another arrives with no step in between, so the next fixed step has
  // an enter, a stay and an exit to send together.
  left.transform().SetPosition(Vector3(0, 0, 10));
  MakeGate("Entered", 0, &unused);
  // The enters and stays of the setup must go, both for the comparison and because the loop below
  // runs only while the log is empty. A frame is shorter than a fixed step, so the first frame may
  // send nothing.
  runnerLog.clear();
  while (runnerLog.empty()) world.Step(kFrame);

  // This has to stop the test when it fails, since the range built next reads three lines from the
  // start. Lines beyond the third are ignored.
  ASSERT_GE(runnerLog.size(), 3u);
  EXPECT_EQ(Lines(runnerLog.begin(), runnerLog.begin() + 3),
            (Lines{"Runner enter Entered", "Runner stay Stayed", "Runner exit Left"}));
}

TEST(PhysicsWorldTest, BallFallsThroughATriggerAndRestsOnABox) {
  World world;
  Lines ballLog;
  Lines triggerLog;
  SceneObject& ground = SceneObject::Create("Ground");
  AddBox(ground, Vector3(4, 1, 4), false);  // top at y = 0.5
  // The helper places gates along z only, so the position is set again before any step runs. The
  // trigger then spans y = 1.7 to 2.7 and the ball, whose bottom starts at 2.5, reaches into it
  // from the beginning.
  MakeGate("Trigger", 0, &triggerLog).transform().SetPosition(Vector3(0, 2.2f, 0));
  SceneObject& ball = SceneObject::Create("Ball");
  ball.transform().SetPosition(Vector3(0, 3, 0));
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  auto& body = ball.AddComponent<Rigidbody>();
  ball.AddComponent<TriggerRecorder>(&ballLog);

  // Three seconds leave time to settle, as a free fall of 2 units takes about 0.64 s.
  RunFrames(world, 180);

  // Resting on the ground puts the centre at 0.5 + 0.5 = 1.0. The ball's top is then at 1.5, below
  // the trigger's lower face at 1.7, which is why an exit is due before it comes to rest.
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
  EXPECT_EQ(Collapsed(ballLog),
            (Lines{"Ball enter Trigger", "Ball stay Trigger", "Ball exit Trigger"}));
  EXPECT_EQ(Collapsed(triggerLog),
            (Lines{"Trigger enter Ball", "Trigger stay Ball", "Trigger exit Ball"}));
}

TEST(PhysicsWorldTest, DynamicBodyFollowsATransformMovedFromOutside) {
  World world;
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<SphereCollider>();
  // Without gravity the body has no velocity of its own, so the position can be compared exactly
  // after the move. A body that wrote its old pose back over the transform would fail here.
  ball.AddComponent<Rigidbody>().SetUseGravity(false);
  RunFrames(world, 3);
  ball.transform().SetPosition(Vector3(5, 6, 7));
  RunFrames(world, 3);
  EXPECT_EQ(ball.transform().position(), Vector3(5, 6, 7));
}

// Takes the log by value, so the caller's copy keeps its stays. The spaces around the word keep
// object names such as "Stayed" from matching.
Lines WithoutStays(Lines log) {
  std::erase_if(log,
                [](const std::string& line) { return line.find(" stay ") != std::string::npos; });
  return log;
}

// One way for a pair to end other than by moving apart. An object that is deactivated or destroyed
// hears no exit itself, while the object left behind does.
struct LeaveCase {
  const char* label;
  std::function<void(SceneObject& runner, SceneObject& gate)> leave;
  bool runnerHearsExit;  // the runner's own components are still live
  // False when the gate itself is deactivated or destroyed, for its recorder goes with it.
  bool gateHearsExit;
};

TEST(PhysicsWorldTest, ColliderLeavingTheWorldSendsTheExitsTheOtherSideExpects) {
  const LeaveCase cases[] = {
      {"runner deactivated", [](SceneObject& r, SceneObject&) { r.SetActive(false); }, false, true},
      {"runner destroyed now", [](SceneObject& r, SceneObject&) { DestroyNow(r); }, false, true},
      {"runner destroyed at the end of the frame", [](SceneObject& r, SceneObject&) { Destroy(r); },
       false, true},
      {"runner's collider disabled",
       [](SceneObject& r, SceneObject&) { r.GetComponent<Collider>()->SetEnabled(false); }, true,
       true},
      {"runner's body disabled",
       [](SceneObject& r, SceneObject&) { r.GetComponent<Rigidbody>()->SetEnabled(false); }, true,
       true},
      {"gate deactivated", [](SceneObject&, SceneObject& g) { g.SetActive(false); }, true, false},
      {"gate destroyed now", [](SceneObject&, SceneObject& g) { DestroyNow(g); }, true, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    Lines runnerLog;
    Lines gateLog;
    SceneObject& runner = MakeRunner(&runnerLog);
    SceneObject& gate = MakeGate("Gate", 0, &gateLog);
    RunFrames(world, 3);
    // Without an overlap to begin with, there would be no exit to look for and the case would
    // prove nothing.
    ASSERT_EQ(PhysicsWorld::Get().overlapCount(), 1);
    runnerLog.clear();
    gateLog.clear();

    c.leave(runner, gate);
    world.Step(kFrame);  // an end-of-frame Destroy goes here

    // Stays are dropped because an object marked for destruction at the end of the frame can still
    // get one in a fixed step of that same frame.
    EXPECT_EQ(WithoutStays(runnerLog), c.runnerHearsExit ? Lines{"Runner exit Gate"} : Lines{});
    EXPECT_EQ(WithoutStays(gateLog), c.gateHearsExit ? Lines{"Gate exit Runner"} : Lines{});
    EXPECT_EQ(PhysicsWorld::Get().overlapCount(), 0);
  }
}

TEST(PhysicsWorldTest, ColliderComingBackEntersAgain) {
  World world;
  Lines runnerLog;
  Lines gateLog;
  SceneObject& runner = MakeRunner(&runnerLog);
  MakeGate("Gate", 0, &gateLog);
  RunFrames(world, 3);
  // No step runs between the two calls, so the boxes overlap at each physics step. The exit and
  // the second enter show that leaving the world ends the pair at once instead of being lost when
  // the runner returns.
  runner.SetActive(false);
  runner.SetActive(true);
  RunFrames(world, 3);
  EXPECT_EQ(Collapsed(gateLog), (Lines{"Gate enter Runner", "Gate stay Runner", "Gate exit Runner",
                                       "Gate enter Runner", "Gate stay Runner"}));
}

// `self` is the object whose enter callback runs and `other` is its partner, so a single lambda
// can serve both the runner's and the gate's cases.
struct CallbackCase {
  const char* label;
  bool runnerActs;  // otherwise the gate's callback acts
  std::function<void(SceneObject& self, SceneObject& other)> act;
};

// Whatever an enter callback does to either object, nothing is freed under the tracker, and
// nobody hears an exit without its enter.
TEST(PhysicsWorldTest, EnterCallbackMayDestroyOrDeactivateEitherObject) {
  const auto destroySelf = [](SceneObject& self, SceneObject&) { DestroyNow(self); };
  const auto destroyOther = [](SceneObject&, SceneObject& other) { DestroyNow(other); };
  const auto deactivateSelf = [](SceneObject& self, SceneObject&) { self.SetActive(false); };
  const auto deactivateOther = [](SceneObject&, SceneObject& other) { other.SetActive(false); };
  const auto destroyLater = [](SceneObject& self, SceneObject&) { Destroy(self); };
  const CallbackCase cases[] = {
      {"runner destroys itself", true, destroySelf},
      {"gate destroys itself", false, destroySelf},
      {"runner destroys the gate", true, destroyOther},
      {"gate destroys the runner", false, destroyOther},
      {"runner deactivates itself", true, deactivateSelf},
      {"gate deactivates itself", false, deactivateSelf},
      {"runner deactivates the gate", true, deactivateOther},
      {"gate deactivates the runner", false, deactivateOther},
      {"runner destroys itself at the end of the frame", true, destroyLater},
  };
  for (const CallbackCase& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    Lines runnerLog;
    Lines gateLog;
    SceneObject& runner = MakeRunner(&runnerLog);
    SceneObject& gate = MakeGate("Gate", 0, &gateLog);
    SceneObject& self = c.runnerActs ? runner : gate;
    SceneObject& other = c.runnerActs ? gate : runner;
    // The recorder writes its line before it calls onEnter, and the line goes into a log outside
    // the object. The actor's enter is therefore on record even when the action destroys the
    // actor.
    self.GetComponent<TriggerRecorder>()->onEnter =
        [&, selfRef = Ref<SceneObject>(self), otherRef = Ref<SceneObject>(other)](Collider&) {
          c.act(*selfRef, *otherRef);
        };

    RunFrames(world, 4);

    for (const Lines* log : {&runnerLog, &gateLog}) {
      const auto enters = std::count_if(log->begin(), log->end(), [](const std::string& line) {
        return line.find(" enter ") != std::string::npos;
      });
      const auto exits = std::count_if(log->begin(), log->end(), [](const std::string& line) {
        return line.find(" exit ") != std::string::npos;
      });
      // The partner may or may not have heard its own enter before the action ended the pair, so
      // the exact log is not fixed. What holds for both sides is one enter at most and no exit
      // beyond it.
      EXPECT_LE(exits, enters) << ::testing::PrintToString(*log);
      EXPECT_LE(enters, 1) << ::testing::PrintToString(*log);
    }
    const Lines& actorLog = c.runnerActs ? runnerLog : gateLog;
    ASSERT_FALSE(actorLog.empty());
    EXPECT_NE(actorLog.front().find(" enter "), std::string::npos);
    EXPECT_EQ(PhysicsWorld::Get().overlapCount(), 0);
  }
}

// `make` builds the shape on an empty object and may step the world itself. `inside` and `outside`
// are centres for the probe, whose radius of 0.05 counts towards its reach.
struct ShapeCase {
  const char* label;
  std::function<void(SceneObject&)> make;
  Vector3 inside;
  Vector3 outside;
};

// A small probe tells where each shape reaches: centre, scale, capsule axis and later changes.
TEST(PhysicsWorldTest, ShapesFollowTheirCentreScaleAndSettings) {
  // In the near miss, the box face is at x = 0.5 and the probe reaches 0.555 - 0.05 = 0.505. A gap
  // of 0.005 must already count as apart, so no contact margin may leak into overlaps.
  const ShapeCase cases[] = {
      {"a near miss is no overlap",
       [](SceneObject& o) { AddBox(o, Vector3::one(), true); },
       {0.5f, 0, 0},
       {0.555f, 0, 0}},
      {"box centre",
       [](SceneObject& o) {
         AddBox(o, Vector3::one(), true).SetCenter({0, 0, 5});
       },
       {0, 0, 5.4f},
       {0, 0, 0}},
      {"box scaled by its object",
       [](SceneObject& o) {
         // The half extents become 2, 0.5 and 0.5. A probe at x = 1.9 is inside, and one at y =
         // 0.6 reaches down to 0.55 and misses.
         o.transform().SetLocalScale({4, 1, 1});
         AddBox(o, Vector3::one(), true);
       },
       {1.9f, 0, 0},
       {0, 0.6f, 0}},
      {"sphere takes the largest scale",
       [](SceneObject& o) {
         // The default radius of 0.5 times the largest scale, 3, gives 1.5. The probe is placed
         // along x, where the scale is 1, to show that the sphere stays round.
         o.transform().SetLocalScale({1, 3, 1});
         auto& sphere = o.AddComponent<SphereCollider>();
         sphere.SetIsTrigger(true);
       },
       {1.4f, 0, 0},
       {1.6f, 0, 0}},
      {"capsule along x",
       [](SceneObject& o) {
         // Half the height is 2, so the capsule holds x = 1.9. If it still stood along y, both
         // probe results would be reversed.
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetDirection(Axis::X);
         capsule.SetHeight(4);
         capsule.SetIsTrigger(true);
       },
       {1.9f, 0, 0},
       {0, 0.6f, 0}},
      {"box resized after joining",
       [](SceneObject& o) {
         auto& box = AddBox(o, Vector3::one(), true);
         // The steps let the collider join at its first size, so the later change has to reach a
         // shape already in the simulation. The new half extent of 3 takes in 2.9, which the old
         // 0.5 could not.
         World::Get().Step(kFrame);
         World::Get().Step(kFrame);
         box.SetSize({6, 1, 1});
       },
       {2.9f, 0, 0},
       {3.2f, 0, 0}},
      {"a static trigger moved after joining",
       [](SceneObject& o) {
         AddBox(o, Vector3::one(), true);
         World::Get().Step(kFrame);
         World::Get().Step(kFrame);
         // For the outside case the probe waits at the origin, in the box's first place, so the
         // overlap begun there must also end.
         o.transform().SetPosition({5, 0, 0});
       },
       {5, 0, 0},
       {0, 0, 0}},
      {"a rotated object turns its box",
       [](SceneObject& o) {
         // A quarter turn about y lays the long side along z, so 1.9 is inside on z and outside on
         // x.
         o.transform().SetEulerAngles({0, 90, 0});
         AddBox(o, Vector3(4, 1, 1), true);
       },
       {0, 0, 1.9f},
       {1.9f, 0, 0}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool inside : {true, false}) {
      World world;
      SceneObject& shape = SceneObject::Create("Shape");
      SceneObject& probe = SceneObject::Create("Probe");
      probe.AddComponent<SphereCollider>().SetRadius(0.05f);
      probe.AddComponent<Rigidbody>().SetIsKinematic(true);
      // The probe is placed before the shape is made because some cases step the world while
      // making it.
      probe.transform().SetPosition(inside ? c.inside : c.outside);
      c.make(shape);
      RunFrames(world, 3);
      EXPECT_EQ(PhysicsWorld::Get().overlapCount(), inside ? 1 : 0) << (inside ? "in" : "out");
    }
  }
}

TEST(PhysicsWorldTest, GravityRefusesValuesThatAreNotFinite) {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Get();
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    EXPECT_THROW(physics.SetGravity(Vector3(0, bad, 0)), ArgumentOutOfRangeError);
  }
  // Still the default after three refusals, so a bad value is rejected before anything is stored.
  EXPECT_EQ(physics.gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
}  // namespace engine

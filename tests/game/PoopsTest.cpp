/*
 * Checks a group of pieces that keeps ahead of a runner, sways with a wave and sends randomly
 * chosen pieces hopping. Most tests copy the group from its template, adjust its fields and call
 * Reset, which checks the settings, picks the runner by isAI, places the group and starts the
 * hops. They then step frames and compare positions with values computed here. The group finds its
 * runner through the shared game data, so that has to be filled in before Reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/CharacterType.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "tests/game/PropsWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Units in front of the runner, as a positive number; the default that the settings test expects
// for defaultPlayerDistanceZ has the same size with a minus sign.
constexpr float kAhead = 2.5f;
constexpr float kIntensity = 0.4f;  // the fixture's traceWaveIntensity

// The fixture's wave: 0 → 0.5 at a quarter, → -0.5 at three quarters, → 0, straight lines.
float Wave(float t) {
  // Meant for t from 0 up to but not including 1, so callers wrap longer times first. At t = 0.5
  // the middle line gives 0.5 - 2 * 0.25 = 0. Scaled by kIntensity, the sway is at most 0.2 units
  // either way.
  if (t < 0.25f) return 2.0f * t;
  if (t < 0.75f) return 0.5f - 2.0f * (t - 0.25f);
  return -0.5f + 2.0f * (t - 0.75f);
}

class PoopsTest : public ::testing::Test {
 protected:
  PoopsTest() {
    // Groups read their runner from here, and isAI decides which of the two they take.
    data->player = &player;
    data->aiPlayer = &aiPlayer;
  }

  Poops& Group(bool isAI = false) {
    const SceneObject* original = w.world.assets().FindTemplate("Props/Poops");
    Poops& poops = SceneObject::Instantiate(*original->GetComponent<Poops>());
    // Set by hand in place of injection, and before the caller's Reset, which needs it to find the
    // runner.
    poops.mainGamePlayData = data.get();
    poops.isAI = isAI;
    return poops;
  }

  // The highest local height each piece reached over `frames` frames, and the lowest.
  std::pair<std::vector<float>, float> Heights(const Poops& poops, int frames) {
    // Both extremes start at the resting height, so a piece that never rose reads exactly 0, and
    // the lowest value goes negative only if a piece sank.
    std::vector<float> highest(poops.poop.size(), 0.0f);
    float lowest = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
      w.Frames();
      for (std::size_t i = 0; i < poops.poop.size(); ++i) {
        // A test may destroy a piece; its handle is then empty and its entry keeps the height
        // reached so far.
        if (!poops.poop[i]) continue;
        const float y = poops.poop[i]->localPosition().y;
        highest[i] = std::max(highest[i], y);
        lowest = std::min(lowest, y);
      }
    }
    return {highest, lowest};
  }

  // Declared first because the runners below are created in it: members are built in this order
  // and destroyed in reverse.
  PropsWorld w;
  std::unique_ptr<MainGamePlayData> data = engine::MakeObject<MainGamePlayData>();
  Player& player = w.RunningRunner(CharacterType::Mouth, {0, 0, -10});
  // Five units to the side of the player's runner, so following the wrong one shows in x.
  Player& aiPlayer = w.RunningRunner(CharacterType::Hand, {-5, 0, -10});
};

TEST_F(PoopsTest, ResetStandsAheadOfItsRunnerAndFollowsItWithTheWave) {
  for (const bool isAI : {false, true}) {
    SCOPED_TRACE(isAI);
    Poops& poops = Group(isAI);
    const Player& runner = isAI ? aiPlayer : player;
    poops.Reset();
    EXPECT_EQ(poops.target.get(), &runner);
    EXPECT_EQ(poops.transform().position(), runner.transform().position() + Vector3(0, 0, kAhead))
        << "placed at once";
    EXPECT_TRUE(poops.isRandomJump);
    // 90 frames are 1.5 s, so the one-second wave wraps once on the way. At frame 15 the phase is
    // 0.25 and the group stands 2.5 + 0.5 * 0.4 = 2.7 units ahead.
    for (int frame = 1; frame <= 90; ++frame) {
      // The group follows in the frame step; the runner moves later in the frame.
      const Vector3 runnerAt = runner.transform().position();
      w.Frames();
      const float phase = std::fmod(static_cast<float>(frame) * GameWorld::kFrameTime, 1.0f);
      const Vector3 expected = runnerAt + Vector3(0, 0, kAhead + Wave(phase) * kIntensity);
      ASSERT_LT(Vector3::Distance(poops.transform().position(), expected), 1e-3f) << frame;
      ASSERT_GE(poops.traceWaveTime, 0.0f);
      ASSERT_LT(poops.traceWaveTime, 1.0f);
    }
    // Removed at once, so the first group is gone before the second pass starts.
    engine::DestroyNow(poops.sceneObject());
  }
}

// "Ahead" is along the runner's own forward: a runner turned to face +x has the group on its +x
// side, bobbing along that axis.
TEST_F(PoopsTest, GroupStandsAheadAlongTheRunnersOwnForward) {
  // A quarter turn about y points the runner's forward along +x, so a group placed along world z
  // would fail here.
  player.transform().SetEulerAngles({0, 90, 0});
  Poops& poops = Group();
  poops.Reset();
  EXPECT_LT(Vector3::Distance(poops.transform().position(),
                              player.transform().position() + Vector3(kAhead, 0, 0)),
            1e-4f);
  // 30 frames are only half a wave, so the phase needs no wrapping here.
  for (int frame = 1; frame <= 30; ++frame) {
    const Vector3 runnerAt = player.transform().position();
    w.Frames();
    const float wave = Wave(static_cast<float>(frame) * GameWorld::kFrameTime) * kIntensity;
    ASSERT_LT(
        Vector3::Distance(poops.transform().position(), runnerAt + Vector3(kAhead + wave, 0, 0)),
        1e-3f)
        << frame;
  }
}

// A backward step smaller than the phase's precision leaves the phase at 0, not at 1.
TEST_F(PoopsTest, TinyBackwardStepKeepsThePhaseBelowOne) {
  Poops& poops = Group();
  poops.traceWaveTime = 0.0f;
  // One frame takes about 1.7e-8 off the phase. Wrapping by adding 1 gives a float that rounds to
  // exactly 1, because the floats just below 1 are about 6e-8 apart, and that would break the
  // range checked below.
  poops.traceWaveSpeed = -1e-6f;
  poops.Reset();
  for (int frame = 0; frame < 3; ++frame) {
    w.Frames();
    ASSERT_GE(poops.traceWaveTime, 0.0f);
    ASSERT_LT(poops.traceWaveTime, 1.0f);
  }
}

TEST_F(PoopsTest, StopTracingLeavesTheGroupInPlaceStillHopping) {
  Poops& poops = Group();
  poops.Reset();
  w.Frames(10);
  poops.stopTracing = true;
  // Taken before any frame runs with the flag set, so even one further step of following would
  // show.
  const Vector3 left = poops.transform().position();
  const auto [highest, lowest] = Heights(poops, 120);
  EXPECT_EQ(poops.transform().position(), left);
  EXPECT_GT(player.transform().position().z, left.z) << "the runner ran past it";
  EXPECT_GT(*std::max_element(highest.begin(), highest.end()), 0.0f) << "it keeps hopping";
}

TEST_F(PoopsTest, HopsRiseWithinJumpHeightOnePieceAtATime) {
  Poops& poops = Group();
  // About 40 hops fit into the 10 s, so it is very unlikely that one of the three pieces is never
  // chosen.
  poops.jumpIntervel = 0.25f;
  poops.Reset();
  const auto [highest, lowest] = Heights(poops, 600);
  int hopped = 0;
  for (const float top : highest) {
    EXPECT_LE(top, poops.jumpHeight.y + 1e-5f);
    // The peak of each hop is drawn between jumpHeight.x and jumpHeight.y, so a piece whose best
    // height reaches x has completed the rise of at least one hop.
    hopped += top >= poops.jumpHeight.x - 1e-5f ? 1 : 0;
  }
  EXPECT_EQ(hopped, 3) << "over 10 s every piece gets picked and peaks at least jumpHeight.x";
  EXPECT_GE(lowest, 0.0f) << "a hop starts from 0 and its curve ends at 0";
}

// One hop: a single piece rises from 0 along the jump curve (up to its peak at a quarter
// second, the curve's middle) and is back at 0 after 0.5 s; the others stay down.
TEST_F(PoopsTest, OneHopFollowsTheJumpCurveOverHalfASecond) {
  Poops& poops = Group();
  // Longer than the 40 frames watched, so only the hop started by Reset is seen.
  poops.jumpIntervel = 10.0f;
  poops.Reset();
  std::vector<std::vector<float>> ys;  // per frame, per piece
  for (int frame = 1; frame <= 40; ++frame) {
    w.Frames();
    std::vector<float>& row = ys.emplace_back();
    for (const auto& piece : poops.poop) row.push_back(piece->localPosition().y);
  }
  // Which piece hops is random, so the test looks for the one that has left the ground after the
  // first frame.
  const auto up = std::find_if(ys[0].begin(), ys[0].end(), [](float y) { return y > 0.0f; });
  ASSERT_NE(up, ys[0].end()) << "the first hop starts with Reset";
  const auto hopper = static_cast<std::size_t>(up - ys[0].begin());
  const float peak = ys[14][hopper];  // frame 15: 0.25 s
  EXPECT_GE(peak, poops.jumpHeight.x - 1e-5f);
  EXPECT_LE(peak, poops.jumpHeight.y + 1e-5f);
  for (std::size_t frame = 0; frame < ys.size(); ++frame) {
    SCOPED_TRACE(frame + 1);
    for (std::size_t i = 0; i < poops.poop.size(); ++i) {
      const float y = ys[frame][i];
      // The hopper counts as resting from frame 30 on, when its 0.5 s are over; the other pieces
      // do so throughout.
      if (i != hopper || frame + 1 >= 30) {
        EXPECT_NEAR(y, 0.0f, 1e-5f);
      } else {
        EXPECT_GT(y, 0.0f);
        EXPECT_LE(y, peak + 1e-5f);
      }
    }
  }
  EXPECT_LT(ys[6][hopper], ys[13][hopper]) << "rising";
  EXPECT_GT(ys[15][hopper], ys[22][hopper]) << "falling";
}

TEST_F(PoopsTest, RandomJumpOffEndsTheHopsAndOnStartsThemAgain) {
  Poops& poops = Group();
  poops.Reset();
  // Stops new hops only; a piece already in the air finishes its curve, so the check waits a full
  // second first.
  poops.RandomJump(false);
  w.Frames(60);  // the running hop ends within its 0.5 s
  const auto [still, stillLow] = Heights(poops, 120);
  EXPECT_EQ(*std::max_element(still.begin(), still.end()), 0.0f);
  poops.RandomJump(true);
  const auto [again, againLow] = Heights(poops, 60);
  EXPECT_GT(*std::max_element(again.begin(), again.end()), 0.0f);
}

// Settings that are not finite numbers, or a negative interval, are errors: the group logs
// them and uses the defaults. An interval of 0 hops on every frame, one frame apart.
TEST_F(PoopsTest, UnusableSettingsAreLoggedAndReplacedByTheirDefaults) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    // A pointer to member lets one loop set and read back a different field for each case.
    float Poops::*field;
    float value;
    float expected;
    bool error;
  };
  const Case cases[] = {
      {&Poops::jumpIntervel, kNaN, 0.7f, true},
      {&Poops::jumpIntervel, -1.0f, 0.7f, true},
      {&Poops::jumpIntervel, kInf, 0.7f, true},
      {&Poops::jumpIntervel, 0.0f, 0.0f, false},
      {&Poops::traceWaveSpeed, kNaN, 1.0f, true},
      {&Poops::traceWaveSpeed, -2.0f, -2.0f, false},
      {&Poops::traceWaveIntensity, kInf, 1.0f, true},
      {&Poops::defaultPlayerDistanceZ, -kInf, -2.5f, true},
      {&Poops::traceWaveTime, kNaN, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    Poops& poops = Group();
    // Changed after the copy was made, so the check at creation has already passed and it is Reset
    // that has to catch the value.
    poops.*c.field = c.value;
    LogCapture log;
    poops.Reset();
    EXPECT_EQ(poops.*c.field, c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
    w.Frames(30);
    const Vector3 at = poops.transform().position();
    // A NaN left in the phase or the distance would spread into the position and stay there from
    // frame to frame.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    engine::DestroyNow(poops.sceneObject());
  }
  Poops& poops = Group();
  poops.jumpHeight = {kNaN, 1.0f};
  LogCapture log;
  poops.Reset();
  EXPECT_EQ(poops.jumpHeight, engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PoopsTest, IntervalsFromContentAreCheckedWhenTheGroupIsCreated) {
  engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
  const engine::ContentReport report = loader.LoadText("Hoppy.json", R"({
    "template": "Props/Hoppy",
    "root": { "name": "Hoppy", "components": [ { "type": "VandrelGames.Poops",
      "fields": { "jumpIntervel": -0.5, "jumpHeight": [2, 1] } } ] } })");
  ASSERT_TRUE(report.ok()) << report.ToString();
  // Opened after loading, so the single error counted is the one from creating the copy; Reset is
  // never called here.
  LogCapture log;
  auto& poops = SceneObject::Instantiate(
      *w.world.assets().FindTemplate("Props/Hoppy")->GetComponent<Poops>());
  EXPECT_EQ(poops.jumpIntervel, 0.7f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(poops.jumpHeight, engine::Vector2(2.0f, 1.0f)) << "either order is a range";
}

// An interval of 0 waits one frame between hops: a new hop every frame, and frames still end.
TEST_F(PoopsTest, ZeroIntervalStartsAHopEveryFrame) {
  Poops& poops = Group();
  // If the wait took no frame at all, the hop loop would never give control back and Heights would
  // not return.
  poops.jumpIntervel = 0.0f;
  poops.Reset();
  const auto [highest, lowest] = Heights(poops, 60);
  const auto up = std::count_if(highest.begin(), highest.end(), [](float y) { return y > 0.0f; });
  EXPECT_EQ(up, 3) << "60 hops in a second reach every piece; 0.7 s apart only two could hop";
}

TEST_F(PoopsTest, ResetWithoutARunnerLogsAnErrorAndStillHops) {
  // The game data itself stays set; only the runner in it is absent.
  data->player = nullptr;
  Poops& poops = Group();
  LogCapture log;
  poops.Reset();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Poops has no runner to follow"));
  // With no runner to stand ahead of, the group stays where it was created.
  EXPECT_EQ(poops.transform().position(), Vector3(0, 0, 0));
  const auto [highest, lowest] = Heights(poops, 120);
  EXPECT_GT(*std::max_element(highest.begin(), highest.end()), 0.0f);
}

TEST_F(PoopsTest, RunnerPieceOrGroupDestroyedWhileHoppingEndsQuietly) {
  Poops& poops = Group();
  poops.Reset();
  w.Frames(30);
  engine::Destroy(player.sceneObject());
  // Lets the removal take effect before the resting place is read.
  w.Frames(2);
  const Vector3 left = poops.transform().position();
  w.Frames(30);
  EXPECT_EQ(poops.transform().position(), left) << "nothing left to follow";
  // Gone at once, so the hop routine meets an empty handle on its next frame; Heights skips it
  // too.
  engine::DestroyNow(poops.poop[0]->sceneObject());  // mid-hop, perhaps
  const auto [highest, lowest] = Heights(poops, 120);
  EXPECT_GT(std::max(highest[1], highest[2]), 0.0f) << "the others keep hopping";
  const engine::Ref<engine::Transform> piece = poops.poop[1];
  engine::Destroy(poops.sceneObject());
  // Longer than a hop of 0.5 s or a wait of 0.7 s, so a routine that outlived the group would have
  // touched it by now.
  w.Frames(60);
  EXPECT_FALSE(piece);
}

TEST_F(PoopsTest, InjectionGivesTheGroupTheMatchLogic) {
  w.Load("stage");
  fw::ApplicationController& controller = w.Start();
  Poops& poops = Group();
  // Group has already set this field; clearing it makes sure that only the injection can fill it
  // for the checks below.
  poops.mainGamePlayData = nullptr;
  controller.ResolveInjection(poops);
  ASSERT_TRUE(poops.mainGamePlayData);
  EXPECT_EQ(poops.mainGamePlayData.get(), w.match().GetGamePlayData<MainGamePlayData>());
}

}  // namespace
}  // namespace game

/*
 * Tests the finish section that fires popcorn. Section() copies the finish from the stage fixture,
 * PopManyCorn starts a timed burst, and Watch steps frames and records new entries of popcornList
 * with their time, place and scale, so that checks can compare what appeared with what the section
 * lists. Other tests cover prepared popcorn, bad arguments, the test key and destruction in the
 * middle of a burst. Leftovers are found by counting the scene's root objects, by looking up the
 * "Popcorn" tag and by counting logged errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/MainGamePlayData.h"
#include "game/StageSection.h"
#include "game/StageSectionEnding.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::StageSectionEnding;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const Vector3 kSectionAt{1.5f, 0.0f, 30.0f};
const Vector3 kFireOffset{0.0f, 2.0f, 10.0f};  // the fixture's firePos

// Popcorn whose creation destroys something: the section that spawns it, or itself.
class Saboteur : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> victim;  // none: the popcorn itself
  // By the time creation returns, the section or the popcorn that its code is working with may be
  // gone.
  void OnCreated() override { engine::DestroyNow(victim ? *victim : sceneObject()); }
};

// Pops a popcorn from the section as it goes, after the section's own destruction hook.
class PopsOnDestroyed : public engine::Component {
 public:
  engine::Ref<StageSectionEnding> section;
  void OnDestroyed() override {
    if (section) section->PopAPopcorn(0);
  }
};

struct Spawn {
  engine::Ref<SceneObject> popcorn;
  double time;
  Vector3 position;
  Vector3 scale;
};

class StageSectionEndingTest : public ::testing::Test {
 protected:
  StageSectionEndingTest() { world.Load("stage"); }

  StageSectionEnding& Section() {
    const auto* original = world.Template("Stage/Finish").GetComponent<StageSectionEnding>();
    return SceneObject::Instantiate(*original, kSectionAt, engine::Quaternion::identity());
  }

  // Runs `seconds` of frames, noting each popcorn at the end of the frame it appeared in.
  void Watch(const StageSectionEnding& section, double seconds) {
    const double until = world.now() + seconds;
    while (world.now() < until) {
      world.Frames(1);
      // spawns.size() is the index of the first popcorn not yet noted: with 3 noted and 5 listed,
      // entries 3 and 4 are added. This needs the same section on repeated calls and a list that
      // does not shrink.
      for (std::size_t i = spawns.size(); i < section.popcornList.size(); ++i) {
        const engine::Transform& shape = section.popcornList[i]->transform();
        spawns.push_back(
            {section.popcornList[i], world.now(), shape.position(), shape.localScale()});
      }
    }
  }

  std::size_t Roots() { return world.world.scenes().activeScene().rootCount(); }

  GameWorld world;
  // Set up before the constructor body runs, so errors logged while the stage fixture loads count
  // too.
  LogCapture log;
  std::vector<Spawn> spawns;
};

TEST_F(StageSectionEndingTest, TheFinishDemandsNoCharacterType) {
  EXPECT_EQ(Section().characterType, game::CharacterType::Empty);
  EXPECT_EQ(StageSectionEnding().popSizeRange, (Vector2{0.0f, 1.0f}));
}

TEST_F(StageSectionEndingTest, FourFiredFriendsMakeTenPopcornAtTheFirePositionInSpawnOrder) {
  StageSectionEnding& section = Section();
  std::vector<std::size_t> perFriend;
  // Bursts of 1, 2, 3 and 4 add up to 10. The longest lasts three intervals, 0.45 s, so one second
  // is enough for each.
  for (int friends = 1; friends <= 4; ++friends) {
    const std::size_t before = spawns.size();
    section.PopManyCorn(friends, 0.15f, 0.0f);
    Watch(section, 1.0);
    perFriend.push_back(spawns.size() - before);
    // Starts at the second popcorn of the burst; the gap to the previous burst is not an interval.
    for (std::size_t i = before + 1; i < spawns.size(); ++i) {
      // Times are read at the end of a frame, so a gap may be off by up to a frame; the extra 1e-6
      // takes up rounding.
      EXPECT_NEAR(spawns[i].time - spawns[i - 1].time, 0.15, GameWorld::kFrameTime + 1e-6)
          << "friend " << friends << ", popcorn " << i - before;
    }
  }
  EXPECT_EQ(perFriend, (std::vector<std::size_t>{1, 2, 3, 4}));
  ASSERT_EQ(section.popcornList.size(), 10u);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_EQ(section.popcornList[i], spawns[i].popcorn) << i;
    EXPECT_LT(Vector3::Distance(spawns[i].position, kSectionAt + kFireOffset), 1e-4f) << i;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, TheDelayComesBeforeTheFirstPopcorn) {
  StageSectionEnding& section = Section();
  const double start = world.now();
  // Expected at 0.4 s and 0.9 s, both inside the 1.2 s watched.
  section.PopManyCorn(2, 0.5f, 0.4f);
  Watch(section, 1.2);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_NEAR(spawns[0].time - start, 0.4, GameWorld::kFrameTime + 1e-6);
  EXPECT_NEAR(spawns[1].time - spawns[0].time, 0.5, GameWorld::kFrameTime + 1e-6);
}

TEST_F(StageSectionEndingTest, PopcornIsPushedUpAndScaledWithinTheSizeRangeThenPunched) {
  StageSectionEnding& section = Section();
  section.PopManyCorn(3, 0.0f, 0.0f);
  Watch(section, 0.05);
  ASSERT_EQ(spawns.size(), 3u);
  std::vector<float> highest(spawns.size(), -kInf);
  std::vector<float> sideways(spawns.size(), 0.0f);
  bool punched = false;
  for (int frame = 0; frame < 30; ++frame) {
    world.Frames(1);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
      const Vector3 at = spawns[i].popcorn->transform().position();
      highest[i] = std::max(highest[i], at.y);
      sideways[i] = std::max({sideways[i], std::abs(at.x - spawns[i].position.x),
                              std::abs(at.z - spawns[i].position.z)});
      // The recorded scale is the reference: a punch moves away from it and, as checked after
      // another second, returns to it.
      punched = punched || spawns[i].popcorn->transform().localScale() != spawns[i].scale;
    }
  }
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const Vector3 s = spawns[i].scale;
    EXPECT_TRUE(s.x == s.y && s.y == s.z) << i;
    EXPECT_GE(s.x, 0.6f);
    EXPECT_LE(s.x, 1.2f);
    // y from 8 to 12 N on 0.05 kg for one 0.02 s step: 3.2 to 4.8 m/s, about 0.5 m up.
    EXPECT_GT(highest[i] - spawns[i].position.y, 0.3f) << i;
    // x and z from -1 to 1 N: at most 0.4 m/s, so well under 0.3 m in the 0.55 s watched.
    EXPECT_LT(sideways[i], 0.3f) << i << ": the sideways and forward pushes use popForceXZRange";
  }
  EXPECT_NE(spawns[0].scale, spawns[1].scale);
  EXPECT_TRUE(punched);
  world.Seconds(1.0);
  for (const Spawn& spawn : spawns) {
    EXPECT_LT(Vector3::Distance(spawn.popcorn->transform().localScale(), spawn.scale), 1e-4f);
  }
}

TEST_F(StageSectionEndingTest, SeededMatchesRepeatThePopcorn) {
  std::vector<std::vector<Vector3>> runs;
  for (int run = 0; run < 2; ++run) {
    // Seeded before the section is made, so whatever is drawn during its creation repeats too.
    engine::Random::Seed(77);
    StageSectionEnding& section = Section();
    section.PopAPopcorn(0);
    section.PopAPopcorn(1);
    std::vector<Vector3> draws;
    for (const auto& popcorn : section.popcornList) {
      draws.push_back(popcorn->transform().eulerAngles());
      draws.push_back(popcorn->transform().localScale());
    }
    runs.push_back(draws);
    engine::DestroyNow(section.sceneObject());
    world.Frames(1);
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Angles and scale alternate per popcorn, so entries 0 and 2 are the angles of two different
  // popcorns in one run.
  EXPECT_NE(runs[0][0], runs[0][2]);
}

TEST_F(StageSectionEndingTest, PreparedPopcornPopsWithTheSameDrawsAndFlightAsNewCopies) {
  std::vector<std::vector<Vector3>> runs;
  for (bool prepared : {false, true}) {
    engine::Random::Seed(78);
    StageSectionEnding& section = Section();
    // Prepares two for four pops, so the run covers both the stock and the new copies made once it
    // is used up. Equal results also mean that preparing does not shift the draws of the seeded
    // generator.
    if (prepared) section.PreparePopcorn(2);
    std::vector<Vector3> seen;
    const auto pop = [&] {
      section.PopAPopcorn(0);
      seen.push_back(section.popcornList.back()->transform().eulerAngles());
      seen.push_back(section.popcornList.back()->transform().localScale());
    };
    // One popcorn alone in flight: nothing else in the simulation to meet.
    pop();
    world.Frames(10);
    // Ten frames of flight make the position depend on the push and not just on the spawn point.
    seen.push_back(section.popcornList[0]->transform().position());
    for (int i = 0; i < 3; ++i) pop();
    runs.push_back(seen);
    engine::DestroyNow(section.sceneObject());
    world.Frames(1);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(StageSectionEndingTest, TheBuiltTracksFinishPopsItsShowWithoutMakingObjectsThenMakesMore) {
  const std::size_t bare = Roots();
  game::MainGamePlayData& data = world.GamePlayData();
  ASSERT_EQ(data.setionCount, 9);
  data.GenerateStage();
  ASSERT_TRUE(data.currentEndSection);
  StageSectionEnding& section = *data.currentEndSection;
  const Vector3 fire = section.firePos->position();
  world.Frames(1);
  // Counted after the build, so the prepared popcorn is included; a pop that made an object would
  // raise the number.
  const std::size_t built = Roots();
  EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
  // 1 + 2 + ... + 8 = 36 popcorn. The last burst spans seven intervals, 1.05 s, which fits in the
  // 1.3 s watched.
  for (int friends = 1; friends <= 8; ++friends) {
    section.PopManyCorn(friends, 0.15f, 0.0f);
    Watch(section, 1.3);
  }
  ASSERT_EQ(section.popcornList.size(), 36u);
  EXPECT_EQ(Roots(), built);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_EQ(section.popcornList[i], spawns[i].popcorn) << i;
    EXPECT_TRUE(spawns[i].popcorn->activeInHierarchy()) << i;
    EXPECT_LT(Vector3::Distance(spawns[i].position, fire), 1e-4f) << i;
  }
  // The test key goes past the show: a new copy.
  section.PopAPopcorn(0);
  ASSERT_EQ(section.popcornList.size(), 37u);
  EXPECT_EQ(Roots(), built + 1);
  EXPECT_TRUE(section.popcornList.back()->activeInHierarchy());
  EXPECT_LT(Vector3::Distance(section.popcornList.back()->transform().position(), fire), 1e-4f);
  data.CleanStage();
  world.Frames(1);
  // Back to the count before the build: the used prepared popcorn and the extra copy are both
  // gone.
  EXPECT_EQ(Roots(), bare);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, ReversedRangesDrawBetweenTheirEnds) {
  StageSectionEnding& section = Section();
  // x is above y here; the draw must still land in 1.5 to 2.0.
  section.popSizeRange = {2.0f, 1.5f};
  for (int i = 0; i < 8; ++i) section.PopAPopcorn(i);
  for (const auto& popcorn : section.popcornList) {
    EXPECT_GE(popcorn->transform().localScale().x, 1.5f);
    EXPECT_LE(popcorn->transform().localScale().x, 2.0f);
  }
}

TEST_F(StageSectionEndingTest, BadNumbersAreRefusedAndSpawnNothing) {
  StageSectionEnding& section = Section();
  struct Call {
    int count;
    float interval;
    float delay;
  };
  for (const Call& c :
       {Call{-1, 0.15f, 0.0f}, Call{INT_MIN, 0.15f, 0.0f}, Call{2, kNaN, 0.0f}, Call{2, kInf, 0.0f},
        Call{2, -0.15f, 0.0f}, Call{2, 0.15f, kNaN}, Call{2, 0.15f, kInf}, Call{2, 0.15f, -1.0f}}) {
    EXPECT_THROW(section.PopManyCorn(c.count, c.interval, c.delay), engine::ArgumentError)
        << c.count << " " << c.interval << " " << c.delay;
  }
  for (Vector2 bad : {Vector2{kNaN, 1.0f}, Vector2{0.0f, kInf}, Vector2{-kInf, kInf}}) {
    for (Vector2* range :
         {&section.popSizeRange, &section.popForceXZRange, &section.popForceYRange}) {
      // One range is spoiled at a time and put back afterwards, so a throw can be pinned on that
      // range.
      const Vector2 kept = *range;
      *range = bad;
      EXPECT_THROW(section.PopAPopcorn(0), engine::ArgumentError);
      *range = kept;
    }
  }
  for (int bad : {-1, INT_MIN}) EXPECT_THROW(section.PreparePopcorn(bad), engine::ArgumentError);
  // A count of zero is accepted and spawns nothing. The second that follows would also reveal a
  // runner left behind by one of the refused calls.
  section.PopManyCorn(0, 0.15f, 0.0f);
  world.Seconds(1.0);
  EXPECT_TRUE(section.popcornList.empty());
  EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
  const std::size_t before = Roots();
  // A huge request is cut to the cap instead of refused, and each prepared popcorn adds one root
  // object.
  section.PreparePopcorn(INT_MAX);
  EXPECT_EQ(Roots(), before + StageSectionEnding::kMaxPreparedPopcorn);
  // Asking for zero gives the stock up again; the count is read after a frame because the removal
  // need not be immediate.
  section.PreparePopcorn(0);
  world.Frames(1);
  EXPECT_EQ(Roots(), before);
}

TEST_F(StageSectionEndingTest, MissingTemplateOrFirePositionIsAClearError) {
  StageSectionEnding& section = Section();
  section.firePos = nullptr;
  EXPECT_THROW(section.PopAPopcorn(0), engine::NullReferenceError);
  StageSectionEnding& other = Section();
  other.popcornTemplate = nullptr;
  // Preparing without a usable template passes quietly; the error belongs to the pop that needs
  // it.
  other.PreparePopcorn(3);
  EXPECT_THROW(other.PopAPopcorn(0), engine::NullReferenceError);
  other.popcornTemplate = &world.Template("Stage/Friend");
  other.PreparePopcorn(3);
  EXPECT_THROW(other.PopAPopcorn(0), engine::ArgumentError);
  EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
}

TEST_F(StageSectionEndingTest, BonusCountsPlayTheirEntryClampedToTheLast) {
  StageSectionEnding& section = Section();
  ASSERT_EQ(section.vfxBonusTimes.size(), 2u);
  struct Case {
    int value;
    std::size_t entry;
  };
  // Count n maps to entry n - 1, held within the list: with two entries 2 gives 1, 4 also gives 1
  // and -5 gives 0. INT_MIN is included because subtracting 1 from it would overflow.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 1}, Case{0, 0}, Case{-5, 0},
                        Case{INT_MIN, 0}, Case{INT_MAX, 1}}) {
    // Silences what the previous count started, so an emitting effect belongs to this call.
    for (const auto& effect : section.vfxBonusTimes) effect->Stop();
    section.ShowMuiltipleCount(c.value);
    for (std::size_t i = 0; i < section.vfxBonusTimes.size(); ++i) {
      EXPECT_EQ(section.vfxBonusTimes[i]->isEmitting(), i == c.entry) << "count " << c.value;
    }
  }
  // An empty list and a null entry, to which 3 clamps, both have to pass without an exception.
  section.vfxBonusTimes.clear();
  section.ShowMuiltipleCount(3);
  section.vfxBonusTimes.push_back(nullptr);
  section.ShowMuiltipleCount(3);
}

TEST_F(StageSectionEndingTest, EachPopPlaysTheFireExplosion) {
  StageSectionEnding& section = Section();
  section.vfxFireExplosion->Stop();
  section.PopAPopcorn(0);
  EXPECT_TRUE(section.vfxFireExplosion->isEmitting());
}

TEST_F(StageSectionEndingTest, TheKeySPopsOneCornPerPress) {
  StageSectionEnding& section = Section();
  world.Frames(1);
  engine::ScriptedInput input(world.world);
  input.PressKey(engine::KeyCode::S);
  // The key stays down for five frames, yet the pop answers the press and not the hold.
  world.Frames(5);
  EXPECT_EQ(section.popcornList.size(), 1u);
  EXPECT_EQ(section.tempTestIndex, 1);
  input.ReleaseKey(engine::KeyCode::S);
  world.Frames(1);
  input.TapKey(engine::KeyCode::S);
  world.Frames(3);
  EXPECT_EQ(section.popcornList.size(), 2u);
  EXPECT_EQ(section.tempTestIndex, 2);
  // A wide tolerance, as the popcorn may have flown for a few frames by now.
  EXPECT_LT(
      Vector3::Distance(section.popcornList[1]->transform().position(), kSectionAt + kFireOffset),
      1.0f);
}

TEST_F(StageSectionEndingTest, TheNextLobbyEntryEndsTheRunnerAndTakesThePopcornAlong) {
  game::MainGamePlayData& data = world.GamePlayData();
  data.GenerateStage();
  ASSERT_TRUE(data.currentEndSection);
  StageSectionEnding& section = *data.currentEndSection;
  section.PopManyCorn(4, 0.15f, 0.0f);
  // Pops fall due at 0, 0.15, 0.3 and 0.45 s, so 0.2 s shows two and leaves the runner with two to
  // go.
  Watch(section, 0.2);
  ASSERT_EQ(spawns.size(), 2u);
  // Leaves a dead entry in popcornList for the cleanup to cope with.
  engine::DestroyNow(*spawns[0].popcorn);
  data.CleanStage();
  world.Seconds(1.0);
  EXPECT_FALSE(data.currentEndSection);
  for (const Spawn& spawn : spawns) EXPECT_FALSE(spawn.popcorn);
  EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, ASectionDestroyedAtOnceMidRunnerSpawnsNoMore) {
  StageSectionEnding& section = Section();
  section.PopManyCorn(3, 0.15f, 0.0f);
  // Two frames are shorter than the 0.15 s interval, so the burst is caught after its first
  // popcorn.
  world.Frames(2);
  ASSERT_EQ(section.popcornList.size(), 1u);
  const engine::Ref<SceneObject> first = section.popcornList[0];
  engine::DestroyNow(section.sceneObject());
  world.Frames(1);
  EXPECT_FALSE(first);
  world.Seconds(1.0);
  EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, PopcornDestroyingTheSectionOrItselfAsItIsMadeLeavesNothing) {
  const std::size_t bare = Roots();
  // Runs 0 and 2 destroy the section, 1 and 3 the popcorn itself; 0 and 1 use new copies, 2 and 3
  // prepared ones.
  for (int run = 0; run < 4; ++run) {
    const bool section = run % 2 == 0;
    const bool prepared = run >= 2;
    SCOPED_TRACE(prepared ? "prepared popcorn" : "new copies");
    StageSectionEnding& finish = Section();
    // finish must not be touched once its object is destroyed, so host decides below whether it
    // may be used.
    const engine::Ref<SceneObject> host(&finish.sceneObject());
    // Detached from the scene, so the template does not count as a root and the tag lookup does
    // not find it.
    std::unique_ptr<SceneObject> saboteur = SceneObject::CreateDetached("Saboteur");
    saboteur->SetTag("Popcorn");
    saboteur->AddComponent<engine::Rigidbody>();
    if (section) saboteur->AddComponent<Saboteur>().victim = host;
    if (!section) saboteur->AddComponent<Saboteur>();
    finish.popcornTemplate = saboteur.get();
    if (prepared) finish.PreparePopcorn(2);
    finish.PopManyCorn(3, 0.15f, 0.0f);
    world.Seconds(1.0);
    EXPECT_EQ(static_cast<bool>(host), !section);
    if (host) {
      EXPECT_TRUE(finish.popcornList.empty());
    }
    EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr) << section;
    if (host) engine::DestroyNow(*host);
    world.Frames(1);
    EXPECT_EQ(Roots(), bare) << section;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, APopDuringTheSectionsTeardownLeavesNoPopcornBehind) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "destroyed at once" : "destroyed at the end of the frame");
    StageSectionEnding& section = Section();
    section.PopAPopcorn(0);
    section.sceneObject().AddComponent<PopsOnDestroyed>().section = section;
    world.Frames(1);
    // DestroyNow tears down inside the call, Destroy at the end of a frame; the hook pops during
    // either.
    if (atOnce) engine::DestroyNow(section.sceneObject());
    if (!atOnce) engine::Destroy(section.sceneObject());
    world.Frames(2);
    EXPECT_EQ(SceneObject::FindWithTag("Popcorn"), nullptr);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StageSectionEndingTest, AFinishTemplateWithoutTheSectionFailsGenerateStage) {
  const auto report = world.LoadText("BareFinish.json", R"({ "template": "Stage/BareFinish",
    "root": { "name": "BareFinish", "tag": "Goal" } })");
  ASSERT_TRUE(report.ok()) << report.ToString();
  game::MainGamePlayData& data = world.GamePlayData();
  // The replacement carries the goal's tag but no StageSectionEnding, so the build cannot get its
  // end section from it.
  data.endSetion = &world.Template("Stage/BareFinish");
  EXPECT_THROW(data.GenerateStage(), engine::ArgumentError);
  // The failed build must leave nothing half made: both lists are empty and no section or goal
  // object stays in the scene.
  EXPECT_TRUE(data.currentSectionList.empty());
  EXPECT_TRUE(data.currentAISectionList.empty());
  EXPECT_FALSE(data.currentEndSection);
  EXPECT_EQ(SceneObject::FindWithTag("StageSection"), nullptr);
  EXPECT_EQ(SceneObject::FindWithTag("Goal"), nullptr);
}

}  // namespace

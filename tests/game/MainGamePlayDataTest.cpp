/*
 * Checks how the match data turns a stored level and a random seed into a track: a pool of
 * character types, two lanes with the same order of types, and a finish between them. The fixture
 * loads the stage content without starting the application, and tests call GenerateStage and
 * CleanStage directly. The random generator is shared, so a test that depends on the draws seeds
 * it right before generating. The failure tests check that invalid settings or missing templates
 * are refused before a section exists, and the rest cover the setters, content loading and saving
 * of the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/MainGamePlayData.h"
#include "game/StageSection.h"
#include "game/StageSectionEnding.h"
#include "tests/game/support/GameWorld.h"

namespace {

using game::CharacterType;

// Reduces a lane to its order of types, so two lanes can be compared though their objects differ.
// The refs are dereferenced unchecked, so the list has to hold live sections.
std::vector<CharacterType> Types(const std::vector<engine::Ref<game::StageSection>>& list) {
  std::vector<CharacterType> types;
  for (const auto& section : list) types.push_back(section->characterType);
  return types;
}

// Drops order and duplicates, for checks where the order of the draws doesn't matter.
std::set<CharacterType> AsSet(const std::vector<CharacterType>& types) {
  return {types.begin(), types.end()};
}

class MainGamePlayDataTest : public ::testing::Test {
 protected:
  MainGamePlayDataTest() { world.Load("stage"); }

  game::MainGamePlayData& data() { return world.GamePlayData(); }
  // Writes the preference directly instead of going through SetCurrentLevel, so tests can store
  // values such as 0 or INT_MIN and see how they are read back.
  void SetStoredLevel(int level) { world.prefs().SetInt("currentlevel", level); }

  GameWorld world;
};

TEST_F(MainGamePlayDataTest, LevelOnePoolsAlternateMouthAndHandOnBothLanes) {
  // Several seeds are tried because the pool's order and the first section depend on the draws,
  // while the rules checked here have to hold for each of them.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    const CharacterType first = data().GenerateStage();
    const std::vector<CharacterType> lane = Types(data().currentSectionList);
    ASSERT_EQ(lane.size(), 9u);
    EXPECT_EQ(AsSet(data().characterUsePool),
              (std::set{CharacterType::Mouth, CharacterType::Hand}));
    EXPECT_EQ(first, lane[0]);
    EXPECT_EQ(Types(data().currentAISectionList), lane);
    for (std::size_t i = 0; i < lane.size(); ++i) {
      EXPECT_TRUE(lane[i] == CharacterType::Mouth || lane[i] == CharacterType::Hand);
      // With two types and no repeats the first section settles the whole lane: a lane starting
      // with Hand goes Mouth, Hand, Mouth and so on, and ends with Hand at the ninth section.
      if (i > 0) {
        EXPECT_NE(lane[i], lane[i - 1]) << "section " << i << ", seed " << seed;
      }
    }
    // Empties both lanes before the next seed builds its own track.
    data().CleanStage();
  }
}

TEST_F(MainGamePlayDataTest, PoolsFollowTheLevel) {
  // Levels 2, 3 and 5 share one fixed set of three types, while 6 and 9 take three out of four, so
  // the values sit on both sides of the change.
  for (int level : {2, 3, 5, 6, 9}) {
    SetStoredLevel(level);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::Seed(seed);
      data().GenerateStage();
      const std::vector<CharacterType> lane = Types(data().currentSectionList);
      const std::set<CharacterType> pool = AsSet(data().characterUsePool);
      ASSERT_EQ(pool.size(), 3u) << "level " << level;
      // The set above hides duplicates; with the list also at three entries, no type can be in the
      // pool twice.
      EXPECT_EQ(data().characterUsePool.size(), 3u);
      if (level <= 5) {
        EXPECT_EQ(pool, (std::set{CharacterType::Mouth, CharacterType::Hand, CharacterType::Foot}));
        EXPECT_EQ(std::count(lane.begin(), lane.end(), CharacterType::Nose), 0);
      }
      for (std::size_t i = 0; i < lane.size(); ++i) {
        EXPECT_TRUE(pool.contains(lane[i]));
        if (i > 0) {
          EXPECT_NE(lane[i], lane[i - 1]);
        }
      }
      data().CleanStage();
    }
  }
}

// From level six a pool holds three of the four types, so one track can't show them all. The types
// are gathered over 40 seeds instead.
TEST_F(MainGamePlayDataTest, AllFourTypesTurnUpFromLevelSix) {
  SetStoredLevel(6);
  std::set<CharacterType> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    data().GenerateStage();
    for (CharacterType type : data().characterUsePool) seen.insert(type);
    data().CleanStage();
  }
  EXPECT_EQ(seen.size(), 4u);
}

// The track's draws replayed on the shared generator: the pool first, each type drawn uniformly
// from min to count inclusive and kept in the order it was appended, then one pool index a
// section, drawn again while it repeats the previous section's type.
TEST_F(MainGamePlayDataTest, TheDrawsFollowThePoolThenTheSectionsOnTheSharedGenerator) {
  // Range excludes its upper bound, so the count serves both as the pool's size and as the highest
  // type drawn. At level 2, Range(1, 4) yields 1 to 3 until all three are in, so only their order
  // varies; at level 6, Range(0, 4) yields 0 to 3 and one type is left out.
  struct Case {
    int storedLevel;
    int min;
    std::size_t count;
  };
  // The cases take both sides of each change of rule, 1 and 2, then 5 and 6, plus -3, which has to
  // draw just like level 1, and a level far beyond the last change.
  for (const Case& c : {Case{-3, 1, 2}, Case{1, 1, 2}, Case{2, 1, 3}, Case{5, 1, 3}, Case{6, 0, 3},
                        Case{40, 0, 3}}) {
    SetStoredLevel(c.storedLevel);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      engine::Random::Seed(seed);
      std::vector<CharacterType> pool;
      while (pool.size() < c.count) {
        const auto type =
            static_cast<CharacterType>(engine::Random::Range(c.min, static_cast<int>(c.count) + 1));
        // A repeated type is thrown away, but its draw has been spent, so the number of draws
        // varies with the seed.
        if (std::find(pool.begin(), pool.end(), type) == pool.end()) pool.push_back(type);
      }
      std::vector<CharacterType> lane;
      // Stands for having no previous section, so the first draw is accepted whatever it is.
      CharacterType previous = CharacterType::Empty;
      for (int i = 0; i < 9; ++i) {
        CharacterType type = previous;
        // For a pool of Hand and Mouth with Hand before, the indexes 0, 0, 1 give Mouth and use up
        // three draws. The replay has to spend the same ones, or later sections would differ.
        while (type == previous) {
          type = pool[static_cast<std::size_t>(
              engine::Random::Range(0, static_cast<int>(pool.size())))];
        }
        lane.push_back(type);
        previous = type;
      }
      // Taken after the replay as a mark of how far the generator has advanced.
      const std::uint64_t next = engine::Random::ClockSeed();

      // Rewinds the generator, so the real generation starts from the state the replay started
      // from.
      engine::Random::Seed(seed);
      EXPECT_EQ(data().GenerateStage(), lane[0]);
      EXPECT_EQ(data().characterUsePool, pool) << "level " << c.storedLevel << ", seed " << seed;
      EXPECT_EQ(Types(data().currentSectionList), lane)
          << "level " << c.storedLevel << ", seed " << seed;
      // One draw more or less in GenerateStage would leave the generator in another state and give
      // a different value here.
      EXPECT_EQ(engine::Random::ClockSeed(), next) << "no other draws";
      data().CleanStage();
    }
  }
}

TEST_F(MainGamePlayDataTest, StoredLevelBelowOneReadsAsOne) {
  EXPECT_EQ(data().CurrentLevel(), 1) << "absent";
  // Zero, a negative and the smallest int all have to behave like level 1, both when read and when
  // the pool is chosen.
  for (int stored : {0, -1, INT_MIN}) {
    SetStoredLevel(stored);
    EXPECT_EQ(data().CurrentLevel(), 1) << stored;
    data().GenerateStage();
    EXPECT_EQ(AsSet(data().characterUsePool), (std::set{CharacterType::Mouth, CharacterType::Hand}))
        << stored;
    data().CleanStage();
  }
}

TEST_F(MainGamePlayDataTest, SameSeedBuildsTheSameTrack) {
  SetStoredLevel(7);
  engine::Random::Seed(99);
  data().GenerateStage();
  const std::vector<CharacterType> pool = data().characterUsePool;
  const std::vector<CharacterType> lane = Types(data().currentSectionList);
  data().CleanStage();
  // The first track moved the generator on, so without seeding again the second would continue the
  // sequence instead of repeating it.
  engine::Random::Seed(99);
  data().GenerateStage();
  EXPECT_EQ(data().characterUsePool, pool);
  EXPECT_EQ(Types(data().currentSectionList), lane);
}

TEST_F(MainGamePlayDataTest, SectionsStartEverySectionLengthAndTheFinishLiesBetweenTheLanes) {
  data().GenerateStage();
  for (std::size_t i = 0; i < 9; ++i) {
    // Sections start at -10 and follow every 40 units: -10, 30, 70 and so on up to 310 for the
    // ninth. The finish takes the next place, 40 * 9 - 10 = 350, and its x of -2.5 is midway
    // between the lanes at 0 and -5.
    const float z = 40.0f * static_cast<float>(i) - 10.0f;
    EXPECT_EQ(data().currentSectionList[i]->transform().position(),
              (engine::Vector3{0.0f, 0.0f, z}))
        << i;
    EXPECT_EQ(data().currentAISectionList[i]->transform().position(),
              (engine::Vector3{-5.0f, 0.0f, z}))
        << i;
    EXPECT_EQ(data().currentSectionList[i]->transform().rotation(), engine::Quaternion::identity());
  }
  EXPECT_EQ(data().currentSectionList.back()->transform().position().z, 310.0f);
  ASSERT_TRUE(data().currentEndSection);
  EXPECT_EQ(data().currentEndSection->transform().position(),
            (engine::Vector3{-2.5f, 0.0f, 350.0f}));
  EXPECT_EQ(data().currentEndSection->tag(), "Goal");
}

TEST_F(MainGamePlayDataTest, TheTrackFollowsItsSettingsButNotTheRunnersStart) {
  data().setionCount = 3;
  data().SetSetionLength(25.0f);
  data().SetAiStageX(3.0f);
  // Moving the runners' start must not move the track: the first section is still expected at -10,
  // not at -30.
  data().SetPlayerStartZ(-30.0f);
  data().GenerateStage();
  ASSERT_EQ(data().currentSectionList.size(), 3u);
  ASSERT_EQ(data().currentAISectionList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const float z = 25.0f * static_cast<float>(i) - 10.0f;
    EXPECT_EQ(data().currentSectionList[i]->transform().position(),
              (engine::Vector3{0.0f, 0.0f, z}));
    EXPECT_EQ(data().currentAISectionList[i]->transform().position(),
              (engine::Vector3{3.0f, 0.0f, z}));
  }
  // Three sections of 25 put the finish at 25 * 3 - 10 = 65, and its x is half of the other lane's
  // 3.
  EXPECT_EQ(data().currentEndSection->transform().position(), (engine::Vector3{1.5f, 0.0f, 65.0f}));
}

// The shortest track allowed: its only section is also the first, so neither lane has an active
// zone, and the finish follows at 40 - 10 = 30.
TEST_F(MainGamePlayDataTest, ASingleSectionTrackStartsWithoutAZone) {
  data().setionCount = 1;
  const CharacterType first = data().GenerateStage();
  ASSERT_EQ(data().currentSectionList.size(), 1u);
  EXPECT_EQ(data().currentSectionList[0]->characterType, first);
  EXPECT_FALSE(data().currentSectionList[0]->perfectZone->activeSelf());
  EXPECT_FALSE(data().currentAISectionList[0]->perfectZone->activeSelf());
  EXPECT_EQ(data().currentEndSection->transform().position(),
            (engine::Vector3{-2.5f, 0.0f, 30.0f}));
}

TEST_F(MainGamePlayDataTest, OnlyTheFirstSectionsHaveNoActiveZone) {
  data().GenerateStage();
  for (const auto* lane : {&data().currentSectionList, &data().currentAISectionList}) {
    for (std::size_t i = 0; i < lane->size(); ++i) {
      const game::StageSection& section = *(*lane)[i];
      ASSERT_TRUE(section.perfectZone);
      // The hierarchy state also depends on the parents, so for later sections this proves that
      // the section itself is active as well as its zone.
      EXPECT_EQ(section.perfectZone->activeInHierarchy(), i != 0) << i;
      // Compares addresses, so the zone has to hang from this very section and not from another
      // one of the same type.
      EXPECT_EQ(section.perfectZone->parentObject(), &section.sceneObject());
    }
  }
}

TEST_F(MainGamePlayDataTest, CleanStageSkipsWhatWasDestroyedElsewhere) {
  data().GenerateStage();
  // Refs are collected while everything is alive, because the lists are emptied by the cleaning
  // and couldn't be asked afterwards.
  std::vector<engine::Ref<engine::SceneObject>> built;
  for (const auto* lane : {&data().currentSectionList, &data().currentAISectionList}) {
    for (const auto& section : *lane) built.emplace_back(section->sceneObject());
  }
  built.emplace_back(data().currentEndSection->sceneObject());
  // Leaves dead refs inside one lane, at the head of the other and in the finish, so the cleaning
  // meets them in each place it looks.
  engine::DestroyNow(data().currentSectionList[3]->sceneObject());
  engine::DestroyNow(data().currentAISectionList[0]->sceneObject());
  engine::DestroyNow(data().currentEndSection->sceneObject());

  data().CleanStage();
  world.Frames(1);

  EXPECT_TRUE(data().currentSectionList.empty());
  EXPECT_TRUE(data().currentAISectionList.empty());
  EXPECT_FALSE(data().currentEndSection);
  for (const auto& object : built) EXPECT_FALSE(object);
}

TEST_F(MainGamePlayDataTest, CleanStageThenGenerateReplacesTheTrack) {
  data().GenerateStage();
  const engine::Ref<engine::SceneObject> oldFirst = &data().currentSectionList[0]->sceneObject();
  data().CleanStage();
  data().GenerateStage();
  // Both calls happen in the same frame, so the destruction that completes here has to reach the
  // old track only and leave the new one alive.
  world.Frames(1);
  EXPECT_FALSE(oldFirst);
  EXPECT_EQ(data().currentSectionList.size(), 9u);
  for (const auto& section : data().currentSectionList) EXPECT_TRUE(section);
  EXPECT_TRUE(data().currentEndSection);
}

// The lane needs at least one section. INT_MIN is included because a count that far below zero
// could overflow in arithmetic done before the check.
TEST_F(MainGamePlayDataTest, TooFewSectionsFailBeforeAnythingIsBuilt) {
  for (int count : {0, -1, INT_MIN}) {
    data().setionCount = count;
    EXPECT_THROW(data().GenerateStage(), engine::InvalidOperationError) << count;
    EXPECT_TRUE(data().currentSectionList.empty());
    EXPECT_TRUE(data().currentAISectionList.empty());
    EXPECT_FALSE(data().currentEndSection);
    // No level is stored, so it reads as 1 and the pool could only have held Mouth and Hand;
    // looking for those two is enough.
    EXPECT_EQ(engine::SceneObject::Find("SectionMouth"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("SectionHand"), nullptr);
  }
}

TEST_F(MainGamePlayDataTest, ATrackReachingPastTheLargestPositionFailsBeforeAnythingIsBuilt) {
  struct Case {
    float length;
    int count;
  };
  // The largest float is about 3.4e38. Nine sections of 1e38 pass it well before the end, while
  // two sections of the largest length both start at finite positions and only the finish
  // overflows, so the finish has to be part of the check.
  for (const Case& c : {Case{1e38f, 9}, Case{std::numeric_limits<float>::max(), 2}}) {
    data().SetSetionLength(c.length);
    data().setionCount = c.count;
    EXPECT_THROW(data().GenerateStage(), engine::ArgumentOutOfRangeError) << c.length;
    EXPECT_TRUE(data().currentSectionList.empty());
    EXPECT_TRUE(data().currentAISectionList.empty());
    EXPECT_FALSE(data().currentEndSection);
    EXPECT_EQ(engine::SceneObject::FindWithTag("StageSection"), nullptr);
  }
  // Nine sections of 1e37 reach 9e37, which still fits, so a huge but finite track has to build.
  // At that size subtracting 10 is lost to rounding.
  data().SetSetionLength(1e37f);
  data().setionCount = 9;
  data().GenerateStage();
  EXPECT_EQ(data().currentEndSection->transform().position().z, 9e37f - 10.0f);
}

// Templates are looked up by type, so one is missing either when the list is too short for the
// index or when its entry is empty. Both have to give the same error.
TEST_F(MainGamePlayDataTest, AMissingTemplateIsOutOfRangeBeforeAnythingIsBuilt) {
  struct Case {
    int level;
    std::size_t keep;  // templates kept
    int cleared;       // a template set to none, or -1
    CharacterType missing;
  };
  for (const Case& c : {Case{1, 2, -1, CharacterType::Hand}, Case{1, 4, 1, CharacterType::Mouth},
                        Case{3, 3, -1, CharacterType::Foot}, Case{6, 4, 0, CharacterType::Nose}}) {
    SetStoredLevel(c.level);
    std::vector<engine::Ref<game::StageSection>> sections = data().sections;
    sections.resize(c.keep);
    if (c.cleared >= 0) sections[c.cleared] = nullptr;
    // After the swap the data holds the damaged list and the local one keeps the original, which
    // the second swap puts back for the next case.
    std::swap(data().sections, sections);
    int failures = 0;
    // At level 6 the pool may leave Nose out, so some seeds build a track and others fail; the
    // loop accepts both outcomes and checks each one.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::Seed(seed);
      try {
        data().GenerateStage();
        // Success is right only if the pool lacks the missing type, so a pool that holds it has to
        // fail even when no section would have drawn it.
        EXPECT_EQ(
            std::count(data().characterUsePool.begin(), data().characterUsePool.end(), c.missing),
            0);
        data().CleanStage();
        world.Frames(1);
        continue;
      } catch (const engine::ArgumentOutOfRangeError&) {
        ++failures;
      }
      EXPECT_TRUE(data().currentSectionList.empty());
      EXPECT_TRUE(data().currentAISectionList.empty());
      EXPECT_FALSE(data().currentEndSection);
      EXPECT_EQ(engine::SceneObject::FindWithTag("StageSection"), nullptr) << "seed " << seed;
    }
    // Guards against a loop in which each seed happened to succeed and the failure checks never
    // ran.
    EXPECT_GT(failures, 0) << "level " << c.level;
    std::swap(data().sections, sections);
  }
}

TEST_F(MainGamePlayDataTest, AMissingFinishFailsBeforeAnythingIsBuilt) {
  // The templates for the sections are all present here, so the missing finish has to be noticed
  // before the first of them is used.
  data().endSetion = nullptr;
  EXPECT_THROW(data().GenerateStage(), engine::NullReferenceError);
  EXPECT_TRUE(data().currentSectionList.empty());
  EXPECT_EQ(engine::SceneObject::FindWithTag("StageSection"), nullptr);
}

// NaN is false in each ordered comparison, so a plain range test can let it through; it is tried
// next to both infinities. The length must also be above zero, while the lane's x and the start
// may be zero or negative.
TEST_F(MainGamePlayDataTest, LaneSettingsRefuseValuesThatBreakTheTrack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, -inf, 0.0f, -40.0f}) {
    EXPECT_THROW(data().SetSetionLength(bad), engine::ArgumentOutOfRangeError) << bad;
  }
  for (float bad : {nan, inf, -inf}) {
    EXPECT_THROW(data().SetAiStageX(bad), engine::ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(data().SetPlayerStartZ(bad), engine::ArgumentOutOfRangeError) << bad;
    // Each end of the range is spoiled in turn with the other left valid, so both have to be
    // checked.
    EXPECT_THROW(data().SetPlayerRange({0.0f, bad}), engine::ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(data().SetPlayerRange({bad, 160.0f}), engine::ArgumentOutOfRangeError) << bad;
  }
  // A refused value must leave the earlier one in place, so all settings still read as loaded.
  EXPECT_EQ(data().setionLength(), 40.0f);
  EXPECT_EQ(data().aiStageX(), -5.0f);
  EXPECT_EQ(data().playerStartZ(), -10.0f);
  EXPECT_EQ(data().playerRange(), (engine::Vector2{0.0f, 160.0f}));
  data().SetAiStageX(0.0f);
  data().SetSetionLength(0.5f);
  EXPECT_EQ(data().aiStageX(), 0.0f);
  EXPECT_EQ(data().setionLength(), 0.5f);
}

TEST_F(MainGamePlayDataTest, ContentWithABadLaneSettingLoadsNothing) {
  // 1e300 is a valid JSON number but too large for a float, so it has to be refused on loading
  // just as a length of zero or below is.
  for (const std::string fields : {R"("setionLength": -40)", R"("setionLength": 0)",
                                   R"("aiStageX": 1e300)", R"("playerStartZ": -1e300)"}) {
    const std::string text = R"({ "asset": "BadData", "type": "VandrelGames.MainGamePlayData",
                                  "fields": { )" +
                             fields + " } }";
    const engine::ContentReport report = world.LoadText("BadData.json", text);
    EXPECT_FALSE(report.ok()) << fields;
    // One bad field rejects the whole asset, so nothing can find it half loaded.
    EXPECT_EQ(world.world.assets().Find("BadData"), nullptr) << fields;
  }
}

TEST_F(MainGamePlayDataTest, WritingTheLevelSavesItDurably) {
  world.UseFilePrefs();
  // Nothing asks for a save between this write and the reopening, so SetCurrentLevel has to save
  // by itself.
  data().SetCurrentLevel(4);
  world.ReopenPrefs();
  EXPECT_EQ(data().CurrentLevel(), 4);
  EXPECT_FALSE(world.prefs().hasPendingChanges());
}

}  // namespace

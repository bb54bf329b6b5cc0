/*
 * Runs matches on a simulated world and checks the match data in each phase. Lobby entry builds
 * the track, both runners and their groups, play moves the runners and updates the progress, and
 * the outcome raises or keeps the level before the next lobby builds replacements. The race tests
 * enter the lobby first, set speeds to decide who wins, then step time until a condition holds or
 * a limit passes. Player::isCanMove is static, so both runners share it. The last two tests call
 * the match callbacks directly, without starting the application.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/IReturn.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "game/StageSection.h"
#include "game/StageSectionEnding.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game::CharacterType;
using game::Player;

// At 30 units a second the 360 units from the start at -10 to the finish at 350 take 12 seconds,
// well inside the 30 second limits of the races.
constexpr float kFast = 30.0f;

// Sets both speeds alike, so the pace doesn't depend on which one applies to the runner. A speed
// of 0 keeps a runner from reaching the finish, which is how a test fixes the winner.
void SetSpeed(Player& runner, float speed) {
  runner.moveSpeedDefult = speed;
  runner.moveSpeedSlow = speed;
}

class MainGamePlayDataFlowTest : public ::testing::Test {
 protected:
  game::MainGamePlayData& data() { return world.GamePlayData(); }
  // Starts the application and runs to the first lobby entry.
  void EnterLobby() {
    world.Start({}, GameWorld::kGamePlayDataName);
    // A fatal assertion returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(data().player); }, 1.0));
  }
  // Presses play and runs until the match has ended, its result is closed and the next lobby
  // is built.
  bool RaceToTheNextLobby(double maxSeconds = 30.0) {
    // Taken before the race, because the next lobby is recognised by a different player. The wait
    // also checks that a player exists, as an empty ref would differ from the old one too.
    const engine::Ref<Player> racing = data().player;
    world.StartGame();
    return world.RunUntil(
        [&] {
          CloseTheResult();
          return data().player && data().player != racing;
        },
        maxSeconds);
  }
  // Taps the result page's button once it is up.
  void CloseTheResult() {
    // This runs on each poll, so it has to do nothing during a transition, when page presses are
    // ignored, and on pages other than the two results.
    if (world.views().IsPageTransition()) return;
    if (world.page() == "Result_Win") world.input.TapObject("ClaimButton");
    if (world.page() == "Result_Lose") world.input.TapObject("LoseButton");
  }

  // Declared before the world, so it is constructed first and destroyed last.
  LogCapture log;
  MatchWorld world;
};

TEST_F(MainGamePlayDataFlowTest, LobbyEntryPutsBothRunnersAndTheirGroupsAtTheStart) {
  // Set to the opposite of the expected value, so the check at the end proves that lobby entry
  // cleared it.
  data().isWinButtonClicked = true;
  EnterLobby();
  ASSERT_EQ(data().currentSectionList.size(), 9u);
  const CharacterType first = data().currentSectionList[0]->characterType;
  ASSERT_TRUE(data().aiPlayer);
  EXPECT_EQ(data().player->transform().position(), (engine::Vector3{0.0f, 0.0f, -10.0f}));
  EXPECT_EQ(data().aiPlayer->transform().position(), (engine::Vector3{-5.0f, 0.0f, -10.0f}));
  // Both runners start as the first section's type, and of the four views only the one at that
  // type's index may be active.
  for (Player* runner : {data().player.get(), data().aiPlayer.get()}) {
    EXPECT_EQ(runner->characterType, first);
    const int shown = static_cast<int>(first);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(runner->characterView[i]->activeSelf(), i == shown);
  }
  EXPECT_FALSE(data().player->isAI);
  EXPECT_TRUE(data().aiPlayer->isAI);
  EXPECT_GT(data().aiPlayer->aiProbability, 0.0f);
  ASSERT_TRUE(data().poops && data().aiPoops);
  EXPECT_FALSE(data().poops->isAI);
  EXPECT_TRUE(data().aiPoops->isAI);
  EXPECT_EQ(data().poops->target, data().player);
  EXPECT_EQ(data().aiPoops->target, data().aiPlayer);
  EXPECT_FALSE(data().isWinButtonClicked);
  EXPECT_FALSE(Player::isCanMove);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainGamePlayDataFlowTest, EnteringTheGameLetsTheRunnersGoAndFreezesTheGroups) {
  EnterLobby();
  const float start = data().player->transform().position().z;
  // Left over on purpose, so that finding it false later shows the start of the match reset it.
  data().resultEnd = true;
  world.StartGame();
  world.Seconds(1.0);
  EXPECT_TRUE(world.match().isGaming());
  EXPECT_FALSE(data().resultEnd) << "the match's values were reset";
  EXPECT_TRUE(Player::isCanMove);
  EXPECT_GT(data().player->transform().position().z, start);
  EXPECT_GT(data().aiPlayer->transform().position().z, start);
  EXPECT_TRUE(data().poops->stopTracing);
  EXPECT_TRUE(data().aiPoops->stopTracing);
}

TEST_F(MainGamePlayDataFlowTest, GamePlayKeepsTheProgressAlongThePlayerRange) {
  EnterLobby();
  SetSpeed(*data().player, kFast);
  world.StartGame();
  // At most 3 units are covered in 0.1 s, so from -10 the player is still below 0, where the
  // progress is held at 0.
  world.Seconds(0.1);
  EXPECT_EQ(data().progress(), 0.0f) << "behind the range's start";
  // The progress gained in one frame. Position and progress may be a frame apart, so one step of
  // difference is accepted, plus 1% for rounding.
  const float step = kFast * GameWorld::kFrameTime / 160.0f;
  for (double seconds : {2.0, 2.0}) {
    world.Seconds(seconds);
    const float z = data().player->transform().position().z;
    EXPECT_NEAR(data().progress(), z / 160.0f, step * 1.01f) << z;
  }
  // About 8 s at 30 units a second brings the player near 230, past the range's end at 160 but
  // short of the finish at 350, so the cap at 1 is seen while the race still runs.
  world.Seconds(4.0);
  EXPECT_GT(data().player->transform().position().z, 160.0f);
  EXPECT_EQ(data().progress(), 1.0f);
}

TEST_F(MainGamePlayDataFlowTest, AWonRaceRaisesTheLevelDurablyAndStopsTheRunners) {
  world.UseFilePrefs();
  EnterLobby();
  SetSpeed(*data().player, kFast);
  SetSpeed(*data().aiPlayer, 0.0f);
  const engine::Ref<Player> winner = data().player;
  world.StartGame();
  ASSERT_TRUE(world.RunUntil([&] { return data().CurrentLevel() == 2; }, 30.0));
  EXPECT_FALSE(Player::isCanMove);
  EXPECT_EQ(data().progress(), 1.0f);
  // Reading the level after reopening the preferences shows it reached the file and not just
  // memory.
  world.ReopenPrefs();
  EXPECT_EQ(data().CurrentLevel(), 2);

  ASSERT_TRUE(world.RunUntil(
      [&] {
        CloseTheResult();
        return data().player != winner;
      },
      30.0));
  // A ref turns false once its object is destroyed, so this shows the old runner is gone, not
  // merely replaced.
  EXPECT_FALSE(winner);
  EXPECT_EQ(data().characterUsePool.size(), 3u) << "the next track is level 2's";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainGamePlayDataFlowTest, ALostRaceKeepsTheLevel) {
  EnterLobby();
  SetSpeed(*data().player, 0.0f);
  SetSpeed(*data().aiPlayer, kFast);
  ASSERT_TRUE(RaceToTheNextLobby());
  EXPECT_EQ(data().CurrentLevel(), 1);
  EXPECT_FALSE(Player::isCanMove);
  EXPECT_EQ(data().characterUsePool.size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainGamePlayDataFlowTest, EachLobbyEntryReplacesTheTrackRunnersAndGroups) {
  EnterLobby();
  // Refs to the common base type let runners, groups, sections and the finish share one list; the
  // player comes first, and the wait below compares against it.
  std::vector<engine::Ref<engine::Object>> before{data().player, data().aiPlayer, data().poops,
                                                  data().aiPoops, data().currentEndSection};
  for (const auto& section : data().currentSectionList) before.emplace_back(section);
  for (const auto& section : data().currentAISectionList) before.emplace_back(section);
  world.StartGame();
  world.Seconds(0.5);
  world.match().QuitGamePlay();
  ASSERT_TRUE(world.RunUntil([&] { return data().player != before[0]; }, 1.0));
  // One more frame lets destruction requested during the lobby entry take effect before the old
  // refs are checked.
  world.Frames(1);
  for (const auto& old : before) EXPECT_FALSE(old);
  EXPECT_EQ(data().currentSectionList.size(), 9u);
  EXPECT_EQ(data().currentAISectionList.size(), 9u);
  EXPECT_TRUE(data().currentEndSection);
  EXPECT_TRUE(data().aiPlayer && data().poops && data().aiPoops);
  EXPECT_EQ(data().player->transform().position().z, -10.0f);
}

TEST_F(MainGamePlayDataFlowTest, RunnersAndSectionsDestroyedDuringTheRaceLeaveTheMatchRunning) {
  EnterLobby();
  SetSpeed(*data().player, kFast);
  world.StartGame();
  world.Seconds(2.0);
  const float progress = data().progress();
  EXPECT_GT(progress, 0.0f);
  // Immediate and requested destruction are mixed, so the match has to cope with objects that
  // vanish at once and with those that go later.
  engine::DestroyNow(data().player->sceneObject());
  engine::Destroy(data().aiPlayer->sceneObject());
  engine::Destroy(data().currentSectionList[2]->sceneObject());
  engine::DestroyNow(data().currentEndSection->sceneObject());
  world.Seconds(1.0);
  EXPECT_TRUE(world.match().isGaming());
  // With no player left to measure, the progress keeps its last value exactly.
  EXPECT_EQ(data().progress(), progress);
  world.match().QuitGamePlay();
  ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(data().player); }, 1.0));
  EXPECT_TRUE(data().aiPlayer);
  EXPECT_TRUE(data().currentEndSection);
  EXPECT_EQ(data().currentSectionList.size(), 9u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainGamePlayDataFlowTest, ALobbyWithoutATemplateFailsAndKeepsTheOldTrack) {
  EnterLobby();
  const std::vector<engine::Ref<game::StageSection>> track = data().currentSectionList;
  const engine::Ref<Player> runner = data().player;
  data().poopsTemplate = nullptr;
  EXPECT_THROW(data().OnEnterLobby(), engine::NullReferenceError);
  // The second attempt runs with both templates missing, and neither failure may touch the track
  // or the runner already in place.
  data().playerTemplate = nullptr;
  EXPECT_THROW(data().OnEnterLobby(), engine::NullReferenceError);
  world.Frames(1);
  EXPECT_EQ(data().currentSectionList, track);
  for (const auto& section : track) EXPECT_TRUE(section);
  EXPECT_TRUE(runner);
}

// Starts at -1, so an answer that was never given differs from no, stored as 0, and yes, stored as
// 1.
struct Answer : fw::IReturn<bool> {
  void Accept(bool value) override { answer = value; }
  int answer = -1;
};

TEST_F(MainGamePlayDataFlowTest, TheMatchLogicNeverOffersAContinue) {
  EXPECT_FALSE(data().IsContinueAvailable());
  Answer result;
  engine::Enumerator flow = data().OnContinueFlow(result);
  // The flow ends on its first step without yielding, and by then it has already delivered its
  // answer.
  EXPECT_FALSE(flow.MoveNext());
  EXPECT_EQ(result.answer, 0);
  data().OnContinue();
  EXPECT_TRUE(Player::isCanMove);
  data().OnGameFaild();
  EXPECT_FALSE(Player::isCanMove);
}

TEST_F(MainGamePlayDataFlowTest, WinningAtTheHighestLevelKeepsIt) {
  // One more than INT_MAX would overflow a signed int, so a win has to leave this level as it is.
  data().SetCurrentLevel(INT_MAX);
  data().OnGameSuccess();
  EXPECT_EQ(data().CurrentLevel(), INT_MAX);
}

}  // namespace

/*
 * Follows a match from the end of the race to the next lobby and checks what the result shows,
 * pays, saves and when. A test starts the world, races with perfect switches to win or none to
 * lose, then steps frames until a page, a coin balance or a pose appears and compares the moment
 * with the expected timetable. Other tests destroy an object or quit in the middle of a wait and
 * require the flow to reach the lobby regardless. The world must be raced to its result before
 * pages, friends or popcorn mean anything, and times are measured in simulated seconds, with
 * tolerances given in frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/ContentReport.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GamePlayController.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/StageSectionEnding.h"
#include "game/VCamList.h"
#include "game/ui/UI_BlackCover.h"
#include "game/ui/UI_GetCoinButton.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game::Friend;
using game::MainGamePlayData;
using Steer = MatchWorld::Steer;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// `expected` appears in `list` in this order, maybe with other items between.
bool InOrder(const std::vector<std::string>& list, const std::vector<std::string>& expected) {
  // The search position only moves forward. Stepping past each match means that an item expected
  // twice has to occur twice; an empty expectation is met by any list.
  auto at = list.begin();
  for (const std::string& item : expected) {
    at = std::find(at, list.end(), item);
    if (at == list.end()) return false;
    ++at;
  }
  return true;
}

// The log is declared before the world so that it outlives it and also captures messages from its
// construction and teardown.
class MatchResultTest : public ::testing::Test {
 protected:
  MainGamePlayData& data() { return world.data(); }
  game::StageSectionEnding& ending() { return *data().currentEndSection; }
  // Returns a copy of the list, so a test can keep the crowd in its original order even if the
  // player's own list changes or the player goes away.
  std::vector<engine::Ref<Friend>> friends() { return data().player->friendList; }
  // Starts the application and races to the result.
  void RaceToTheResult(Steer steer) {
    // A failed assertion here leaves this helper only, so tests check isFailed() themselves before
    // relying on the outcome.
    world.Start();
    ASSERT_TRUE(world.Race(steer));
  }

  LogCapture log;
  MatchWorld world;
};

TEST_F(MatchResultTest, AWonMatchPaysOutEveryPopcornThenFadesShowsAnAdAndReturnsToTheLobby) {
  world.UseFilePrefs();
  RaceToTheResult(Steer::Perfect);
  ASSERT_FALSE(world.match().isFailed()) << "a perfect race wins";
  EXPECT_EQ(data().CurrentLevel(), 2) << "raised before the result";
  const std::size_t n = friends().size();
  ASSERT_EQ(n, 3u) << "one friend per transition zone";

  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Frames(1);  // the result block goes on in the frame after the change ended
  EXPECT_TRUE(InOrder(world.pages, {"Welcome_P1", "Play", "ResultShow", "Result_Win"}));
  // Three friends burst into 1 + 2 + 3 = 6 popcorn, and at 3 coins each the claim is worth 18.
  ASSERT_EQ(ending().popcornList.size(), n * (n + 1) / 2);
  auto* claim = world.views().GetInjectionInstance<game::UI_GetCoinButton>();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->text->text(), "18");
  EXPECT_EQ(data().totalCoinCount(), 18);
  // A full second of waiting on the win page shows that the payout is tied to the tap and does not
  // start on a timer.
  world.Seconds(1.0);
  EXPECT_EQ(world.coins(), 0) << "nothing is paid before the claim";
  EXPECT_EQ(world.interstitials, 0);

  world.input.TapObject("ClaimButton");
  std::vector<double> paidAt;
  const double claimed = world.now();
  // Each popcorn pays 3 coins, so one time is stored for every 3 in the balance. If two were paid
  // in one frame, both would get the same time and fail the spacing check below.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        while (static_cast<int>(paidAt.size()) * 3 < world.coins()) paidAt.push_back(world.now());
        return paidAt.size() == 6;
      },
      5.0));
  EXPECT_LT(paidAt[0] - claimed, 0.1);
  // The gap shrinks by 0.01 s per popcorn: 0.1 s between the first two, then 0.09, 0.08, 0.07 and
  // 0.06. About one frame of slack is allowed, because payments are seen only at frame ends.
  for (std::size_t k = 1; k < paidAt.size(); ++k) {
    EXPECT_NEAR(paidAt[k] - paidAt[k - 1], 0.1 - 0.01 * static_cast<double>(k - 1),
                GameWorld::kFrameTime * 1.01)
        << k;
  }
  for (const auto& popcorn : ending().popcornList) EXPECT_FALSE(popcorn->activeSelf());
  EXPECT_TRUE(Contains(world.pages, "Result_WinClick"));

  auto* cover = world.views().GetInjectionInstance<game::UI_BlackCover>();
  ASSERT_NE(cover, nullptr);
  // The waits follow the overlay through its whole life: up, fully black, then gone. Only after
  // that must the alpha be back at exactly 0.
  ASSERT_TRUE(world.RunUntil([&] { return world.views().IsOverPageLive("BlackCover"); }, 2.0));
  ASSERT_TRUE(world.RunUntil([&] { return cover->blackCover->color().a >= 1.0f; }, 2.0));
  ASSERT_TRUE(
      world.RunUntil([&] { return !world.views().IsOverPageLive("BlackCover", true); }, 2.0));
  EXPECT_EQ(cover->blackCover->color().a, 0.0f);

  ASSERT_TRUE(world.RunUntilNextLobby(10.0));
  EXPECT_EQ(world.interstitials, 1);
  EXPECT_EQ(world.coins(), 18);
  world.ReopenPrefs();
  EXPECT_EQ(world.prefs().GetInt("__entity.CurrencyStatus.C_Coin.amount", 0), 18);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchResultTest, ALostMatchKeepsTheLevelAndItsClaimOnlyClosesTheResult) {
  RaceToTheResult(Steer::None);
  ASSERT_TRUE(world.match().isFailed()) << "a runner that never switches loses";
  EXPECT_EQ(data().CurrentLevel(), 1);
  ASSERT_TRUE(world.RunUntilPage("Result_Lose", 20.0));
  world.Seconds(1.0);
  EXPECT_FALSE(data().resultEnd);
  EXPECT_EQ(world.interstitials, 0) << "the ad waits for the player";
  int cleanUps = 0;
  // The listener is removed right after the tap, so the clean-up has to happen while Tap is
  // running to be counted.
  const int listener = engine::Application::AddFreeMemoryListener([&] { ++cleanUps; });
  world.Tap("LoseButton");
  engine::Application::RemoveFreeMemoryListener(listener);
  EXPECT_EQ(cleanUps, 1) << "closing the result asks the platform to free memory";
  EXPECT_TRUE(data().resultEnd);
  EXPECT_FALSE(data().isWinButtonClicked);
  ASSERT_TRUE(world.RunUntilNextLobby(10.0));
  EXPECT_EQ(world.interstitials, 1);
  // A loss must not pass through any page of the winning flow, so the whole page history is
  // searched and not just the current page.
  for (const char* page : {"ResultShow", "Result_Win", "Result_WinClick"}) {
    EXPECT_FALSE(Contains(world.pages, page)) << page;
  }
  EXPECT_EQ(world.coins(), 0);
  EXPECT_EQ(data().CurrentLevel(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchResultTest, TheLosingShowSendsTheComputerAndItsFriendsToTheFinish) {
  RaceToTheResult(Steer::None);
  ASSERT_TRUE(world.match().isFailed());
  // On a loss the computer is the winner of the show, so its runner and friends are the ones sent
  // to the finish.
  const engine::Ref<game::Player> winner = data().aiPlayer;
  const std::vector<engine::Ref<Friend>> crowd = winner->friendList;
  // The loser's runner is turned too, so only a turn in world space ends at 165.
  data().player->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
  engine::Transform& loserView = *data().player->characterViewRoot;
  // Counts from one frame back, since the result was already running in the frame that ended the
  // race.
  const double showStart = world.now() - GameWorld::kFrameTime;
  float highest = 0.0f;  // the hop follows jumpCurve: up to 3 at half time, then down again
  for (int frame = 0; frame < 90; ++frame) {
    world.Frames(1);
    highest = std::max(highest, winner->characterViewRoot->localPosition().y);
    // The elapsed seconds serve directly as the easing input, which holds because the turn lasts 1
    // s. At 0.5 s out-cubic gives 1 - 0.5^3 = 0.875, so about 144.4 of the 165 degrees are already
    // done.
    if (frame == 29) {  // half way through the loser's turn, which eases out-cubic
      const auto t = static_cast<float>(world.now() - showStart);
      EXPECT_NEAR(loserView.eulerAngles().y, 165.0f * engine::EaseValue(engine::Ease::OutCubic, t),
                  0.5f);
    }
  }
  EXPECT_NEAR(loserView.eulerAngles().y, 165.0f, 1e-3f) << "the loser turns away";
  EXPECT_NEAR(highest, 3.0f, 0.05f);
  EXPECT_NEAR(winner->characterViewRoot->localPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(winner->characterViewRoot->localEulerAngles().y, 120.0f, 1e-3f);
  EXPECT_EQ(winner->transform().position(), ending().playerPos->position());
  // A static flag, so it stops both runners at once.
  EXPECT_FALSE(game::Player::isCanMove);
  const std::size_t n = crowd.size();
  ASSERT_GT(n, 0u) << "the computer made friends on the way";
  // The newest friend takes slot 0 and older ones stand further back; those beyond the last slot
  // share it. With 4 slots and 6 friends, friends 5, 4 and 3 get slots 0, 1 and 2, and friends 2,
  // 1 and 0 all get slot 3.
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t slot = std::min(n - 1 - j, ending().friendPos.size() - 1);
    EXPECT_EQ(crowd[j]->transform().position(), ending().friendPos[slot]->position()) << j;
    EXPECT_FALSE(crowd[j]->isFollowing);
  }
}

TEST_F(MatchResultTest, TheFriendsLandOnTheFireInTurnAndTheKthBurstsIntoKPopcorn) {
  RaceToTheResult(Steer::Perfect);
  ASSERT_EQ(friends().size(), 3u);
  const double showStart = world.now() - GameWorld::kFrameTime;  // the result began last frame
  // The show waits 0.35 s, then gives the friends 1.0 s to take their stands before the first one
  // leaves for the fire.
  const double fireStart = showStart + 0.35 + 1.0;
  std::vector<double> landed;  // when the popcorn count reached 1, 2 and 4
  // The marks are the first popcorn of each burst: totals after the bursts are 1, 3 and 6, so
  // reaching 1, 2 and 4 means that burst 1, 2 or 3 has begun. The wait ends at three entries, so
  // marks is never read past its end.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const std::size_t count = ending().popcornList.size();
        const std::size_t marks[] = {1, 2, 4};
        if (count >= marks[landed.size()]) landed.push_back(world.now());
        return landed.size() == 3;
      },
      10.0));
  // One frame for when the event starts and one for when it is seen; the extra 0.01 absorbs
  // rounding.
  const double tolerance = 2.01 * GameWorld::kFrameTime;
  // Seconds after fireStart at which each friend leaves, 0.75 s apart; the flight takes 0.7 s. The
  // landings are therefore due at 1.05, 1.8 and 2.55 s.
  const double departures[] = {0.35, 1.1, 1.85};
  for (std::size_t a = 0; a < 3; ++a) {
    EXPECT_NEAR(landed[a] - fireStart, departures[a] + 0.7, tolerance) << "friend " << a + 1;
  }
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 5.0));
  EXPECT_EQ(ending().popcornList.size(), 6u);
  for (const auto& buddy : friends()) {
    EXPECT_EQ(buddy->transform().position(), ending().firePos->position());
  }
}

TEST_F(MatchResultTest, TheFriendsTurnAndTakeTheirStandsOneSlotAfterAnother) {
  RaceToTheResult(Steer::Perfect);
  const std::vector<engine::Ref<Friend>> crowd = friends();
  const std::size_t n = crowd.size();
  ASSERT_EQ(n, 3u);
  // The stands are taken 0.35 s into the show, which itself began one frame before now.
  const double standStart = world.now() - GameWorld::kFrameTime + 0.35;
  // Friend j takes slot n - 1 - j after a delay of 0.2 s a slot; the oldest, in the last slot,
  // is fired before it settles, so the others are timed.
  std::vector<double> arrived(n, -1.0);
  bool turnChecked = false;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const double elapsed = world.now() - standStart;
        // Half a frame of allowance picks the frame nearest to 0.5 s, even when rounding puts it
        // slightly early.
        if (!turnChecked && elapsed >= 0.5 - 0.5 * GameWorld::kFrameTime) {
          turnChecked = true;  // half way through the turn, which eases out-cubic
          // Using the real elapsed time instead of a fixed 0.5 keeps the expectation right
          // whichever frame is picked. At exactly 0.5 s it is 145 * 0.875, about 126.9 degrees.
          const float expected =
              145.0f * engine::EaseValue(engine::Ease::OutCubic, static_cast<float>(elapsed));
          for (const auto& buddy : crowd) {
            EXPECT_NEAR(buddy->transform().localEulerAngles().y, expected, 2.0f);
          }
        }
        // Friend 0 is left out, as its flight to the fire can begin before it reaches its slot.
        // Only the first arrival of the others is stored, since they leave for the fire later as
        // well.
        for (std::size_t j = 1; j < n; ++j) {
          const engine::Vector3 slot = ending().friendPos[n - 1 - j]->position();
          if (arrived[j] < 0.0 && crowd[j]->transform().position() == slot) arrived[j] = elapsed;
        }
        return arrived[1] >= 0.0 && arrived[2] >= 0.0;
      },
      3.0));
  for (std::size_t j = 1; j < n; ++j) {
    // With three friends, friend 2 has no delay and arrives after 1.0 s, and friend 1 waits 0.2 s
    // and arrives after 1.2 s.
    const double delay = 0.2 * static_cast<double>(n - 1 - j);
    EXPECT_NEAR(arrived[j], delay + 1.0, 2.01 * GameWorld::kFrameTime) << "friend " << j;
  }
}

TEST_F(MatchResultTest, AfterThePayoutTheCoverFadesInHoldsAndFadesOutOnItsTimetable) {
  RaceToTheResult(Steer::Perfect);
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Frames(1);
  engine::Image& cover = *world.views().GetInjectionInstance<game::UI_BlackCover>()->blackCover;
  // The cover is deliberately left part way visible, so that a fade starting from the current
  // alpha would never go below 0.6 and would fail the check on lowest.
  engine::Color grey = cover.color();
  grey.a = 0.6f;  // the fade starts from 0 whatever the cover showed before
  cover.SetColor(grey);
  world.input.TapObject("ClaimButton");
  double lastPaid = -1.0;
  double live = -1.0;
  double full = -1.0;
  double holdEnd = -1.0;
  double clear = -1.0;
  float lowest = 1.0f;
  // Each time is taken in order and the early returns keep later steps from being judged too soon:
  // alpha is not looked at until the payout is complete and the overlay is live.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const double now = world.now();
        if (lastPaid < 0.0 && world.coins() == 18) lastPaid = now;
        if (lastPaid < 0.0) return false;
        if (live < 0.0 && world.views().IsOverPageLive("BlackCover")) live = now;
        if (live < 0.0) return false;
        const float alpha = cover.color().a;
        if (full < 0.0) lowest = std::min(lowest, alpha);
        if (full < 0.0 && alpha >= 1.0f) full = now;
        // Overwritten on each black frame, so it ends up as the last one, while full keeps the
        // first. Their difference is the length of the hold.
        if (full >= 0.0 && alpha >= 1.0f) holdEnd = now;
        // Requires full first, because the alpha is also 0 at the start of the fade in.
        if (full >= 0.0 && alpha <= 0.0f) clear = now;
        return clear >= 0.0;
      },
      5.0));
  const double frame = GameWorld::kFrameTime;
  // The last popcorn's sleep of 0.05 s, then 0.35 s before the cover shows.
  EXPECT_NEAR(live - lastPaid, 0.05 + 0.35, 2.01 * frame);
  EXPECT_LT(lowest, 0.2f) << "the fade in starts from 0";
  EXPECT_NEAR(full - live, frame + 0.3, 1.01 * frame) << "one frame, then 0.3 s to black";
  EXPECT_NEAR(holdEnd - full, 0.15, 1.01 * frame) << "black for 0.15 s";
  EXPECT_NEAR(clear - holdEnd, 0.3, 1.01 * frame) << "then 0.3 s back";
  // The overlay itself has to go too; a clear cover that stays live would not satisfy this.
  ASSERT_TRUE(
      world.RunUntil([&] { return !world.views().IsOverPageLive("BlackCover", true); }, 1.0));
}

TEST_F(MatchResultTest, TheCoverGoneAsItsOverlayComesUpLeavesTheResultRunning) {
  RaceToTheResult(Steer::Perfect);
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Tap("ClaimButton");
  auto* cover = world.views().GetInjectionInstance<game::UI_BlackCover>();
  ASSERT_NE(cover, nullptr);
  // The result waits one frame between showing the overlay and fading its cover.
  ASSERT_TRUE(world.RunUntil([&] { return world.views().IsOverPageLive("BlackCover"); }, 3.0));
  // Struck in the very frame in which the overlay is first seen live, so the result finds its
  // cover gone when that one-frame wait is over.
  engine::DestroyNow(cover->sceneObject());
  ASSERT_TRUE(world.RunUntilNextLobby(10.0));
  EXPECT_EQ(world.interstitials, 1);
  EXPECT_EQ(world.coins(), 18);
}

TEST_F(MatchResultTest, AFriendDestroyedInFlightStillLetsTheWinningShowEnd) {
  RaceToTheResult(Steer::Perfect);
  ASSERT_EQ(friends().size(), 3u);
  // Measured from the start of the show, the first friend leaves at 0.35 + 1.0 + 0.35 = 1.7 s and
  // lands at 2.4 s, so 2.0 s falls within its flight. The other two have not left yet.
  world.Seconds(2.0);  // the first friend is on its way to the fire
  engine::Destroy(friends()[0]->sceneObject());
  engine::Destroy(friends()[2]->sceneObject());
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 10.0));
  // The second friend still bursts into 2, because its number comes from its place in the crowd
  // and not from how many landed before it. That makes 2 * 3 = 6 coins.
  EXPECT_EQ(ending().popcornList.size(), 2u) << "only the second friend burst";
  world.Frames(1);
  EXPECT_EQ(data().totalCoinCount(), 6);
}

TEST_F(MatchResultTest, TheRunnerDestroyedDuringTheShowLeavesTheResultRunning) {
  RaceToTheResult(Steer::Perfect);
  // Early in the show, while the friends are still taking their stands and none has left for the
  // fire.
  world.Seconds(0.5);
  engine::Destroy(data().player->sceneObject());
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 10.0));
  world.Tap("ClaimButton");
  ASSERT_TRUE(world.RunUntilNextLobby(10.0));
  EXPECT_EQ(world.interstitials, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchResultTest, ThePayoutSettingsRefuseNegativeNumbers) {
  MainGamePlayData& match = data();
  EXPECT_THROW(match.SetCoinPerPopcorn(-1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(match.SetTotalCoinCount(-3), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(match.SetMaxShootCoin(INT_MIN), engine::ArgumentOutOfRangeError);
  // A refused value must leave the setting untouched, so the defaults 3, 0 and 100 are still
  // there.
  EXPECT_EQ(match.coinPerPopcorn(), 3);
  EXPECT_EQ(match.totalCoinCount(), 0);
  EXPECT_EQ(match.maxShootCoin(), 100);
  // Content loaded from text has to meet the same limit, but reports the problem with the field's
  // name and value instead of throwing.
  const engine::ContentReport report =
      world.LoadText("Negative.json",
                     R"({ "asset": "Match/Negative", "type": "VandrelGames.MainGamePlayData",
           "fields": { "coinPerPopcorn": -2 } })");
  EXPECT_FALSE(report.ok());
  EXPECT_NE(report.ToString().find("coinPerPopcorn must be 0 or more, got -2"), std::string::npos)
      << report.ToString();
}

TEST_F(MatchResultTest, AClaimTooLargeForAnIntShowsTheLargestIntInsteadOfWrapping) {
  // Six popcorn at the largest int each would overflow the total, so the count has to saturate; a
  // wrapped product could come out negative on the claim button.
  data().SetCoinPerPopcorn(INT_MAX);
  RaceToTheResult(Steer::Perfect);
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Frames(1);
  EXPECT_EQ(data().totalCoinCount(), INT_MAX);
  EXPECT_EQ(world.views().GetInjectionInstance<game::UI_GetCoinButton>()->text->text(),
            "2147483647");
}

// Where a quit comes: each is a wait of the result.
struct QuitPoint {
  const char* name;
  Steer steer;
  const char* page;    // quit once this page is up
  const char* button;  // and this button was tapped, if any
  bool duringAd;       // and the interstitial has started
};

class MatchResultQuitTest : public MatchResultTest,
                            public ::testing::WithParamInterface<QuitPoint> {};

TEST_P(MatchResultQuitTest, QuittingSkipsTheRestOfTheResultAndTheNextLobbyRebuildsEverything) {
  const QuitPoint& point = GetParam();
  RaceToTheResult(point.steer);
  ASSERT_TRUE(world.RunUntilPage(point.page, 20.0));
  // For the payout case the same page as the claim case is used, and the tap is what moves the
  // result on to the next wait.
  if (point.button != nullptr) world.Tap(point.button);
  if (point.duringAd) {
    // adsShown goes up when an ad starts, while interstitials must still be 0 in the next lobby;
    // the two together show that the quit came while the ad was running.
    ASSERT_TRUE(world.RunUntil([&] { return world.adsShown > 0; }, 5.0));
  }
  world.Seconds(0.5);  // well into the wait
  // These references do not keep their objects alive: they turn false once the objects are
  // destroyed, which is how the test sees that the old track was torn down and not reused.
  const engine::Ref<game::Player> racer = data().player;
  const engine::Ref<game::StageSectionEnding> finish = data().currentEndSection;
  world.match().QuitGamePlay();
  // The limit of 0.1 s is far shorter than the waits being cut off, so finishing any of them first
  // would fail here.
  ASSERT_TRUE(world.RunUntil([&] { return !world.controller().isInGame(); }, 0.1))
      << "the next lobby entry comes at once";
  ASSERT_TRUE(world.RunUntilNextLobby(5.0));
  world.Frames(1);
  EXPECT_FALSE(racer);
  EXPECT_FALSE(finish);
  EXPECT_TRUE(data().player && data().aiPlayer && data().currentEndSection);
  EXPECT_EQ(world.interstitials, 0) << "the lobby does not wait for the ad";
  // The balance depends on how far the payout had come before the quit, so it is compared with
  // itself 3 s later and not with a fixed amount.
  const int paid = world.coins();
  world.Seconds(3.0);
  EXPECT_EQ(world.coins(), paid) << "no payout goes on after the quit";
  EXPECT_EQ(world.page(), "Welcome_P1");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// One row for each wait: two on the winning side before the claim, one after it, and two on the
// losing side, the last with the ad running. The names become part of the test names, so they have
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Waits, MatchResultQuitTest,
    ::testing::Values(QuitPoint{"TheWinningShow", Steer::Perfect, "ResultShow", nullptr, false},
                      QuitPoint{"TheClaim", Steer::Perfect, "Result_Win", nullptr, false},
                      QuitPoint{"ThePayout", Steer::Perfect, "Result_Win", "ClaimButton", false},
                      QuitPoint{"TheLosingResult", Steer::None, "Result_Lose", nullptr, false},
                      QuitPoint{"TheAd", Steer::None, "Result_Lose", "LoseButton", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A plain test without a fixture, because each round of the loop needs a new world of its own.
TEST(MatchResultAfterQuitTest, AFriendLandingAfterAQuitBurstsNothingIntoTheNextTrack) {
  // Quit at each of the frames before the first friend lands on the fire: whichever frame the
  // next lobby is built in, the old show's landing must not pop into the new finish.
  for (int early = 0; early <= 6; ++early) {
    LogCapture log;
    MatchWorld world;
    world.Start();
    ASSERT_TRUE(world.Race(Steer::Perfect));
    const double showStart = world.now() - GameWorld::kFrameTime;
    // The opening wait, the time for the stands, the first friend's delay and its flight add up to
    // 2.4 s after the start of the show.
    const double firstLanding = showStart + 0.35 + 1.0 + 0.35 + 0.7;
    // The half frame puts the threshold between two frames, so rounding cannot shift the quit to a
    // neighbouring one. For early = 0 the quit comes on the frame where the landing is due, and
    // for early = 6 six frames before it.
    world.RunUntil(
        [&] { return world.now() >= firstLanding - (early + 0.5) * GameWorld::kFrameTime; }, 5.0);
    world.match().QuitGamePlay();
    ASSERT_TRUE(world.RunUntilNextLobby(5.0)) << early;
    // Long enough for a leftover landing from the old show to happen, as it was due within a few
    // frames of the quit.
    world.Seconds(2.0);
    EXPECT_TRUE(world.data().currentEndSection->popcornList.empty()) << early;
  }
}

}  // namespace

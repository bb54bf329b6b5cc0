/*
 * Plays whole matches in a MatchWorld and checks that the popcorn of a won match turns into saved
 * coins and into coin particles that fly to the on-screen counter. The fixture races to the win
 * page and taps the claim, while CoinFlights samples the particles after each frame and turns pool
 * activity into launch and landing records. Credit and flight are checked separately: mishaps may
 * stop coins from flying, yet the balance must stand. Settings and mishaps that should shape the
 * payout have to be in place before the claim is tapped, and particles must be looked at frame by
 * frame or short flights go unseen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/GamePlayController.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/StageSectionEnding.h"
#include "game/TrailParticle.h"
#include "game/TrailParticlePool.h"
#include "game/ui/UI_CurrencyBar.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/ObjectPool.h"
#include "viewsystem/FullPageChanger.h"

namespace {

using game::MainGamePlayData;
using game::TrailParticle;
using Steer = MatchWorld::Steer;

// Follows every coin particle of the match fixture from frame to frame: a particle counts as
// launched when it comes out of the pool (under the parent it has then) and as landed when it
// goes back, where it was on its last frame out.
class CoinFlights {
 public:
  explicit CoinFlights(MatchWorld& world) : world_(world) {}

  // Call after every frame.
  void Look() {
    // Inactive particles have to be in the result as well, because a landing shows as a known
    // particle that is now inactive. A particle that was destroyed while out is not found again,
    // so it stays out and never counts as landed.
    for (TrailParticle* particle : world_.world.scenes().FindComponents<TrailParticle>(true)) {
      Flight& flight = flights_[particle];
      if (particle->sceneObject().activeSelf()) {
        if (!flight.out) {
          ++launched;
          launchedUnder.push_back(particle->transform().parent());
          launchedAt.push_back(particle->transform().position());
        }
        flight.out = true;
        // Refreshed on each look while active, because the landing is noticed one look too late to
        // read the particle's position then.
        flight.last = particle->transform().position();
      } else if (flight.out) {
        flight.out = false;
        landedAt.push_back(flight.last);
      }
    }
  }
  // Runs frames, looking after each (and calling `alsoLook`), until no particle is out; false
  // after maxSeconds.
  bool RunUntilAllLanded(double maxSeconds, const std::function<void()>& alsoLook = {}) {
    // The check for a first launch keeps the wait from ending on its opening frame, when 0 landed
    // would equal 0 launched.
    return world_.RunUntil(
        [&] {
          Look();
          if (alsoLook) alsoLook();
          return launched > 0 && static_cast<int>(landedAt.size()) == launched;
        },
        maxSeconds);
  }

  // Each launch adds one here and each landing adds one entry to landedAt, so launched minus
  // landedAt.size() is the number still out. A pooled particle that flies twice counts twice.
  int launched = 0;
  std::vector<engine::Transform*> launchedUnder;  // each launch's parent
  std::vector<engine::Vector3> launchedAt;        // where each was on its first frame out
  std::vector<engine::Vector3> landedAt;

 private:
  struct Flight {
    bool out = false;
    engine::Vector3 last;
  };
  MatchWorld& world_;
  std::map<TrailParticle*, Flight> flights_;
};

// Members are public because the mishaps below reach them through a MatchPayoutTest&, and C++
// refuses protected access through a base reference even inside a derived class.
class MatchPayoutTest : public ::testing::Test {
 public:
  MainGamePlayData& data() { return world.data(); }
  game::StageSectionEnding& ending() { return *data().currentEndSection; }
  game::UI_CurrencyBar& bar() {
    // Looked up anew on each call, so a test that destroys the counter must take what it needs
    // from it first; afterwards this either throws or finds another one.
    auto* found = world.views().GetInjectionInstance<game::UI_CurrencyBar>();
    if (found == nullptr) throw engine::InvalidOperationError("no coin counter");
    return *found;
  }
  util::ObjectPool& coinPool() {
    engine::SceneObject* pool = engine::SceneObject::Find("CoinPool");
    if (pool == nullptr) throw engine::InvalidOperationError("no coin pool");
    return *pool->GetComponent<util::ObjectPool>();
  }
  // Wins with a perfect switch in each of the three zones and runs to the settled win page.
  void WinToTheClaim() {
    // Fatal assertions need a void function, and a failed one returns from this helper alone, not
    // from the test that called it.
    world.Start();
    ASSERT_TRUE(world.Race(Steer::Perfect));
    ASSERT_FALSE(world.match().isFailed());
    ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
    world.Frames(1);
  }
  // Claims, then looks at the coins until every one has landed.
  void ClaimAndWatch() {
    world.input.TapObject("ClaimButton");
    ASSERT_TRUE(flights.RunUntilAllLanded(10.0));
  }

  // Declared first, so the capture is already running while the world is built and still running
  // while it is torn down. The flights come last because they keep a reference to the world.
  LogCapture log;
  MatchWorld world;
  CoinFlights flights{world};
};

TEST_F(MatchPayoutTest, AWonMatchPaysEighteenDurableCoinsThatAllFlyIntoTheCounter) {
  // Chosen before the application starts, so that the balance read after ReopenPrefs at the end
  // comes from what the match saved.
  world.UseFilePrefs();
  WinToTheClaim();
  ASSERT_EQ(data().player->friendList.size(), 3u);
  ASSERT_EQ(ending().popcornList.size(), 6u);
  const engine::Vector3 counter = bar().transform().position();
  const engine::Transform* counterParent = bar().transform().parent();
  // Where each popcorn shows on screen in the frame it is converted, and where the coin pop
  // plays.
  std::vector<engine::Vector3> onScreen;
  // A new entry is made only when the playing effect has moved since the last entry, so one pop
  // lasting many frames counts once. This relies on neighbouring popcorn lying at different
  // positions.
  std::vector<engine::Vector3> popsAt;
  const engine::ParticleEffect& pop = *ending().vfxCoinPop;
  world.input.TapObject("ClaimButton");
  ASSERT_TRUE(flights.RunUntilAllLanded(10.0, [&] {
    const auto& popcornList = ending().popcornList;
    // Popcorn is converted in list order and switched off as it goes, so the first index not yet
    // recorded is the next to watch. The loop catches up if several go in one frame.
    while (onScreen.size() < popcornList.size() && !popcornList[onScreen.size()]->activeSelf()) {
      onScreen.push_back(engine::Camera::main()->WorldToScreenPoint(
          popcornList[onScreen.size()]->transform().position()));
    }
    const engine::Vector3 at = pop.transform().position();
    if (pop.isPlaying() && (popsAt.empty() || popsAt.back() != at)) popsAt.push_back(at);
  }));
  ASSERT_EQ(onScreen.size(), 6u);
  EXPECT_EQ(world.coins(), 18);
  EXPECT_EQ(flights.launched, 18) << "coinPerPopcorn particles per popcorn";
  ASSERT_EQ(flights.launchedAt.size(), 18u);
  // Coins launch in popcorn order, three to each, so i / 3 finds the source: coins 0 to 2 belong
  // to popcorn 0 and coin 17 to popcorn 5.
  for (std::size_t i = 0; i < flights.launchedAt.size(); ++i) {
    // One frame out, a coin has left its popcorn's screen point by its launch and one step.
    const engine::Vector3 from = onScreen[i / 3];
    EXPECT_LT(engine::Vector2::Distance({flights.launchedAt[i].x, flights.launchedAt[i].y},
                                        {from.x, from.y}),
              100.0f)
        << "coin " << i << " starts where its popcorn shows";
  }
  ASSERT_EQ(popsAt.size(), 6u) << "one coin pop per popcorn";
  for (std::size_t k = 0; k < popsAt.size(); ++k) {
    EXPECT_LT((popsAt[k] - ending().popcornList[k]->transform().position()).magnitude(), 1e-3f)
        << "the coin pop plays where popcorn " << k << " was";
  }
  for (const engine::Vector3& at : flights.landedAt) {
    EXPECT_LT((at - counter).magnitude(), 1e-3f) << "a coin lands on the counter";
  }
  for (const engine::Transform* parent : flights.launchedUnder) {
    EXPECT_EQ(parent, counterParent) << "coins fly beside the counter";
  }
  EXPECT_EQ(coinPool().CountInUse(), 0u) << "every coin is back in its pool";
  // The counter's target amount changes before its text has finished counting, hence the further
  // 0.3 s before the text is read.
  ASSERT_TRUE(world.RunUntil([&] { return bar().lastAmount == 18; }, 2.0));
  world.Seconds(0.3);
  EXPECT_EQ(bar().juicyText->_textComponent->text(), "18") << "the counter counts to the balance";
  world.ReopenPrefs();
  EXPECT_EQ(world.prefs().GetInt("__entity.CurrencyStatus.C_Coin.amount", 0), 18);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchPayoutTest, ACoinPerPopcornAboveMaxShootCoinCreditsInFullButShootsOnlyTheCap) {
  // With 6 popcorn the credit is 6 * 5 = 30, while the particles are capped per popcorn at 2,
  // which gives 6 * 2 = 12.
  data().SetCoinPerPopcorn(5);
  data().SetMaxShootCoin(2);
  WinToTheClaim();
  ASSERT_EQ(ending().popcornList.size(), 6u);
  ClaimAndWatch();
  EXPECT_EQ(world.coins(), 30);
  EXPECT_EQ(flights.launched, 12);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchPayoutTest, ShootCoinFliesNothingForNoAmountAndRefusesAPointOffTheScreenPlane) {
  WinToTheClaim();
  engine::Transform& target = bar().transform();
  // The smallest int is included because negating it overflows, so an amount check built on
  // negation would show up here. The launch count is cumulative, so it must stay 0 through the
  // whole loop.
  for (const int amount : {0, -4, std::numeric_limits<int>::min()}) {
    data().ShootCoin({100.0f, 100.0f}, target, amount);
    world.Frames(1);
    flights.Look();
    EXPECT_EQ(flights.launched, 0) << amount;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const engine::Vector2 point : {engine::Vector2{nan, 0.0f}, engine::Vector2{0.0f, inf}}) {
    EXPECT_THROW(data().ShootCoin(point, target, 3), engine::ArgumentOutOfRangeError);
  }
  // A valid shot after the refused ones shows that they left the pool and the target usable.
  data().ShootCoin({100.0f, 200.0f}, target, 4);
  ASSERT_TRUE(flights.RunUntilAllLanded(5.0));
  EXPECT_EQ(flights.launched, 4);
}

// What goes wrong while the coins fly, or before they can.
struct Mishap {
  const char* name;
  void (*strike)(MatchPayoutTest&);
  bool beforeClaim;   // strikes before the claim; else a few frames into the payout
  bool coinsFly;      // some coins still fly and land
  // A null pointer means that no error at all may be logged.
  const char* error;  // how the error logged starts, if any
};

// The strikes are static so that they fit the plain function pointer in Mishap, which can be held
// in a parameter table built before a fixture exists.
class MatchPayoutMishapTest : public MatchPayoutTest, public ::testing::WithParamInterface<Mishap> {
 public:
  static void DestroyCounter(MatchPayoutTest& test) {
    engine::DestroyNow(test.bar().sceneObject());
  }
  static void LeavePage(MatchPayoutTest& /*test*/) {
    const auto changer = vs::ViewControllerBase::FullPageChanger();
    changer->SetPage("Play").SetWaitPreviousPageFinish(false);
    changer->Show();
  }
  static void EmptyPool(MatchPayoutTest& /*test*/) {
    game::TrailParticlePool::Instance().trailSets.clear();
  }
  static void QuitMatch(MatchPayoutTest& test) { test.world.match().QuitGamePlay(); }
  static void DropPopEffect(MatchPayoutTest& test) { test.ending().vfxCoinPop = nullptr; }
};

TEST_P(MatchPayoutMishapTest, TheCreditStandsAndEveryCoinInTheAirLands) {
  const Mishap& mishap = GetParam();
  world.UseFilePrefs();
  WinToTheClaim();
  if (mishap.beforeClaim) mishap.strike(*this);
  world.input.TapObject("ClaimButton");
  // A mishap before the claim must not cost anything, so the full 6 * 3 = 18 is expected.
  int paidAtStrike = 18;
  if (!mishap.beforeClaim) {
    // 6 coins means two popcorn are paid, so coins are in the air and four popcorn are still to
    // come when the mishap strikes.
    ASSERT_TRUE(world.RunUntil(
        [&] {
          flights.Look();
          return world.coins() >= 6;
        },
        3.0));
    paidAtStrike = world.coins();
    mishap.strike(*this);
  }
  // The predicate never holds, so this always runs the full 4 s and its false result is ignored.
  // Waiting for all to land would not do, since some mishaps launch nothing.
  world.RunUntil(
      [&] {
        flights.Look();
        return false;
      },
      4.0);
  EXPECT_EQ(flights.launched > 0, mishap.coinsFly);
  EXPECT_EQ(static_cast<int>(flights.landedAt.size()), flights.launched) << "none left flying";
  EXPECT_EQ(coinPool().CountInUse(), 0u);
  // A lower bound, because quitting the match may end the payout early; what was paid by the
  // strike must remain.
  EXPECT_GE(world.coins(), paidAtStrike);
  world.ReopenPrefs();
  EXPECT_EQ(world.prefs().GetInt("__entity.CurrencyStatus.C_Coin.amount", 0), world.coins())
      << "every credit is saved when it is made";
  if (mishap.error == nullptr) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  } else {
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // One matching message is enough, as the same failure may be logged once for each popcorn.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& message) {
      return message.starts_with(mishap.error);
    })) << mishap.error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mishaps, MatchPayoutMishapTest,
    ::testing::Values(
        Mishap{"TheCounterGoneBeforeTheClaim", &MatchPayoutMishapTest::DestroyCounter, true, false,
               "PopcornToCoin: the coins cannot fly"},
        Mishap{"ThePoolWithoutCoins", &MatchPayoutMishapTest::EmptyPool, true, false,
               "PopcornToCoin: the coins cannot fly"},
        Mishap{"TheCounterDestroyedInFlight", &MatchPayoutMishapTest::DestroyCounter, false, true,
               "PopcornToCoin: the coins cannot fly"},
        Mishap{"ThePageLeftInFlight", &MatchPayoutMishapTest::LeavePage, false, true, nullptr},
        Mishap{"TheMatchQuitInFlight", &MatchPayoutMishapTest::QuitMatch, false, true, nullptr},
        Mishap{"TheFinishWithoutItsPopEffect", &MatchPayoutMishapTest::DropPopEffect, true, true,
               "PopcornToCoin: the finish has no vfxCoinPop"}),
    [](const auto& info) { return std::string(info.param.name); });

// Races with a perfect switch in every zone, but holds the player to `n` friends just before
// the finish, and counts the popcorn of the winning show.
class MatchPopcornTest : public MatchPayoutTest, public ::testing::WithParamInterface<int> {
 protected:
  // Meant to be called on each frame of the race. It does nothing until the runner is within 3
  // units of the finish along z, then adjusts the list once; held_ blocks further calls, so the
  // show keeps the list it was given.
  void HoldFriendsTo(std::size_t n) {
    game::Player* runner = data().player.get();
    if (runner == nullptr || held_) return;
    if (runner->transform().position().z < ending().transform().position().z - 3.0f) return;
    held_ = true;
    std::vector<engine::Ref<game::Friend>>& friends = runner->friendList;
    // A perfect race gathers 3 friends, so for n below 3 this loop removes the newest, and for n
    // above 3 the next one adds copies of the template where the runner stands.
    while (friends.size() > n) {
      engine::Destroy(friends.back()->sceneObject());
      friends.pop_back();
    }
    while (friends.size() < n) {
      friends.emplace_back(&engine::SceneObject::Instantiate(
          *runner->friendTemplate, runner->transform().position(), engine::Quaternion::identity()));
    }
  }

  bool held_ = false;
};

TEST_P(MatchPopcornTest, NFriendsBurstIntoNTimesNPlusOneHalvesPopcorn) {
  const std::size_t n = static_cast<std::size_t>(GetParam());
  world.Start();
  ASSERT_TRUE(world.Race(Steer::Perfect, 90.0, [&] { HoldFriendsTo(n); }));
  // Without this check, a hook that never fired would let the case n = 3 pass by chance.
  ASSERT_TRUE(held_);
  ASSERT_FALSE(world.match().isFailed());
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Frames(1);
  // The k-th friend bursts into k popcorn, so n friends give 1 + 2 + ... + n. For n = 4 that is 10
  // popcorn and 30 coins; for n = 0 both are 0.
  EXPECT_EQ(ending().popcornList.size(), n * (n + 1) / 2);
  EXPECT_EQ(data().totalCoinCount(), static_cast<int>(n * (n + 1) / 2) * 3);
}

// Range leaves out its end, so n runs from 0 to 8, which covers none, fewer than gathered, exactly
// as many, and more.
INSTANTIATE_TEST_SUITE_P(Friends, MatchPopcornTest, ::testing::Range(0, 9));

}  // namespace

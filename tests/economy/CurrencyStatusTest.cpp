/*
 * Checks that a coin balance moves in memory and on disk together, or not at all. The fixture
 * places a store in a temporary folder and starts a currency system over it. The tests then credit
 * and debit the coin record and compare its amount, the stored text and the provider's count of
 * saves. The last test looks instead at the values a record passes on from its definition, and at
 * a record that has none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/CurrencyStatus.h"
#include "engine/core/Errors.h"
#include "tests/economy/support/CurrencySetup.h"
#include "tests/economy/support/PrefsSandbox.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kCoinKey = "__entity.CurrencyStatus.C_Coin.amount";
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// A coin balance in a store on disk.
struct CoinFixture {
  // The body runs after the members are built, so Init already finds the sandbox's store in place.
  CoinFixture() : sandbox(folder.path()) { setup.system->Init(); }

  // The balance in memory and in the store agree, and nothing waits to be written.
  void ExpectDurable(std::int32_t balance) {
    EXPECT_EQ(setup.Coin().amount(), balance);
    EXPECT_EQ(sandbox.Stored(kCoinKey), "int " + std::to_string(balance));
    EXPECT_FALSE(sandbox.store().hasPendingChanges());
  }

  // The order of these members matters: the sandbox takes the folder's path, so the folder is
  // built before it and destroyed after it.
  TempFolder folder;
  PrefsSandbox sandbox;
  CurrencySetup setup;
};

TEST(CurrencyStatus, AcceptedCreditsAndDebitsAreDurableAtOnce) {
  CoinFixture f;
  // The rows share one running balance: 0, then 30, 30 - 12 = 18, 18 - 18 = 0, and at last 5,
  // because consuming -5 works as a credit of 5.
  const struct {
    bool credit;
    std::int32_t amount;
    std::int32_t balance;
  } steps[] = {{true, 0, 0}, {true, 30, 30}, {false, 12, 18}, {false, 18, 0}, {false, -5, 5}};
  for (const auto& step : steps) {
    // Read again for each step, so that every accepted change must cost exactly one save, the
    // credit of 0 included.
    const int saves = f.sandbox.provider().saves;
    EXPECT_TRUE(step.credit ? f.setup.Coin().Add(step.amount)
                            : f.setup.Coin().Consume(step.amount));
    EXPECT_EQ(f.sandbox.provider().saves, saves + 1);
    f.ExpectDurable(step.balance);
  }
}

TEST(CurrencyStatus, RefusedChangesLogTheirErrorAndChangeNothing) {
  CoinFixture f;
  f.setup.Coin().Add(10);
  const int saves = f.sandbox.provider().saves;
  LogCapture log;
  EXPECT_FALSE(f.setup.Coin().Add(-1));
  EXPECT_FALSE(f.setup.Coin().Consume(11));
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Trying to Add a value less then 0 on currency Coin is no available",
                "Target currency Coin is not enough for this consume, amount; 11"}));
  EXPECT_EQ(f.sandbox.provider().saves, saves);
  f.ExpectDurable(10);
}

TEST(CurrencyStatus, ACreditPastTheLargestBalanceIsRefused) {
  CoinFixture f;
  // One below the largest balance, so a credit of 2 is one too many. Consuming -2 is the same
  // credit by another route, and the smallest integer is the debit whose negation does not fit in
  // 32 bits.
  f.setup.Coin().Add(kLargest - 1);
  LogCapture log;
  EXPECT_FALSE(f.setup.Coin().Add(2));
  EXPECT_FALSE(f.setup.Coin().Add(kLargest));
  EXPECT_FALSE(f.setup.Coin().Consume(-2));
  EXPECT_FALSE(f.setup.Coin().Consume(std::numeric_limits<std::int32_t>::min()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
  f.ExpectDurable(kLargest - 1);

  EXPECT_TRUE(f.setup.Coin().Add(1));
  f.ExpectDurable(kLargest);
  EXPECT_TRUE(f.setup.Coin().Consume(kLargest));
  f.ExpectDurable(0);
}

TEST(CurrencyStatus, ForwardsItsDefinition) {
  PrefsSandbox sandbox;
  CurrencySetup setup;
  // Both fields are changed before Init and to values the later checks can tell apart.
  setup.currencies[0]->textSpriteIndex = 3;
  setup.currencies[0]->showInGlobalWindow = false;
  setup.system->Init();
  eco::CurrencyStatus& coin = setup.Coin();
  EXPECT_EQ(coin.Id(), "C_Coin");
  EXPECT_EQ(coin.TextSpriteIndex(), 3);
  EXPECT_FALSE(coin.ShowInGlobalWindow());
  EXPECT_TRUE(coin.IsCurrency(eco::Currency::Type::Coin));
  EXPECT_FALSE(coin.IsCurrency(eco::Currency::Type::Key));

  // Without a definition a change throws instead of logging and returning false, and the amount
  // stays 0.
  eco::CurrencyStatus orphan;
  EXPECT_THROW(orphan.Add(1), engine::NullReferenceError);
  EXPECT_EQ(orphan.amount(), 0);
}

}  // namespace

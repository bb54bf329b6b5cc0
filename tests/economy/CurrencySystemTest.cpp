/*
 * Exercises the currency system as the entry point for balances: starting it, crediting,
 * consuming, checking costs, batches and cloning. Most tests build a sandboxed store first, then a
 * setup listing some currency types, and call Init before using the records. Refusals are checked
 * through the return value, the balances and the captured error log together, since a credit
 * returns nothing to test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencySystem.h"
#include "economy/DataGroup.h"
#include "engine/core/Errors.h"
#include "tests/economy/support/CurrencySetup.h"
#include "tests/economy/support/PrefsSandbox.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using eco::Currency;
using eco::CurrencySystem;
using eco::CurrencyUsageData;
using Type = eco::Currency::Type;

constexpr const char* kNoKey = "Target Currency not found : Key";

// GetCurrency gives null for a type that is not listed, and this helper does not check for it, so
// ask only for types the setup contains.
std::int32_t Balance(const CurrencySystem& system, Type type) {
  return system.GetCurrency(type)->amount();
}

TEST(CurrencySystem, BalancesStartAtZeroAndSurviveAReopenedStore) {
  TempFolder folder;
  PrefsSandbox sandbox(folder.path());
  {
    // This inner scope ends the first system before the store is reopened, so the second one can
    // know the balances only from disk.
    CurrencySetup setup;
    setup.system->Init();
    EXPECT_EQ(Balance(*setup.system, Type::Coin), 0);
    EXPECT_EQ(Balance(*setup.system, Type::Key), 0);
    // Starting up writes nothing; a balance of zero has no key until its first change.
    EXPECT_TRUE(sandbox.store().GetAllKeysAndValues().empty());
    setup.system->AddCurrency(Type::Coin, 25);
    EXPECT_TRUE(setup.system->ConsumeCurrency(Type::Coin, 5, "shop"));
    setup.system->AddCurrency({Type::Key, 2}, "chest");
  }
  sandbox.Reopen();
  CurrencySetup again;
  again.system->Init();
  // 25 credited less 5 consumed leaves 20.
  EXPECT_EQ(Balance(*again.system, Type::Coin), 20);
  EXPECT_EQ(Balance(*again.system, Type::Key), 2);
  EXPECT_EQ(sandbox.Stored("__entity.CurrencyStatus.C_Coin.amount"), "int 20");
  EXPECT_EQ(sandbox.Stored("__entity.CurrencyStatus.C_Key.amount"), "int 2");
}

TEST(CurrencySystem, RecordsKeepTheOrderOfTheirCurrencies) {
  PrefsSandbox sandbox;
  // Deliberately not the order of the enumeration in the other tests, so sorted records would be
  // noticed.
  CurrencySetup setup({Type::Key, Type::IAP, Type::Coin});
  setup.system->Init();
  std::vector<std::string> ids;
  for (const auto& record : setup.system->GetAllCurrency()) ids.push_back(record->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"C_Key", "C_IAP", "C_Coin"}));
}

TEST(CurrencySystem, BatchesChangeEachRecordOnItsOwn) {
  PrefsSandbox sandbox;
  CurrencySetup setup;
  setup.system->Init();
  // The last entry is a negative credit. It is refused with one error, and the 10 coins and 3 keys
  // credited before it stay.
  const std::vector<CurrencyUsageData> rewards{{Type::Coin, 10}, {Type::Key, 3}, {Type::Coin, -4}};
  LogCapture log;
  setup.system->BatchAddCurrency(rewards);
  EXPECT_EQ(Balance(*setup.system, Type::Coin), 10);
  EXPECT_EQ(Balance(*setup.system, Type::Key), 3);

  // Coins go from 10 to 6. The 50 keys are refused because only 3 are held, yet the next entry
  // still runs and leaves 2.
  const std::vector<CurrencyUsageData> costs{{Type::Coin, 4}, {Type::Key, 50}, {Type::Key, 1}};
  // False means that at least one entry failed, not that nothing was taken: there is no rollback
  // of the others.
  EXPECT_FALSE(setup.system->BatchConsumeCurrency(costs));
  EXPECT_EQ(Balance(*setup.system, Type::Coin), 6);
  EXPECT_EQ(Balance(*setup.system, Type::Key), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(CurrencySystem, AnUnknownCurrencyIsReportedAndChangesNothing) {
  PrefsSandbox sandbox;
  CurrencySetup setup({Type::Coin});
  setup.system->Init();
  LogCapture log;
  EXPECT_EQ(setup.system->GetCurrency(Type::Key), nullptr);
  setup.system->AddCurrency(Type::Key, 5);
  // Even an amount of 0 fails for a type that is not listed, so false does not always mean that
  // the balance is too small.
  EXPECT_FALSE(setup.system->ConsumeCurrency(Type::Key, 0));
  EXPECT_FALSE(setup.system->VerifyCurrencyEnough(Type::Key, 0));
  // Four calls were made above, and each must log exactly one entry, the plain lookup included.
  const std::vector<engine::LogEntry> entries = log.Entries();
  ASSERT_EQ(entries.size(), 4u);
  for (const engine::LogEntry& entry : entries) {
    EXPECT_EQ(entry.message, kNoKey);
    EXPECT_EQ(entry.context, "Currencies");
  }
  EXPECT_TRUE(sandbox.store().GetAllKeysAndValues().empty());
}

TEST(CurrencySystem, VerifiesThroughTheInjectedSystem) {
  PrefsSandbox sandbox;
  CurrencySetup setup;
  setup.system->Init();
  setup.system->AddCurrency(Type::Coin, 10);
  CurrencySystem& system = *setup.system;
  EXPECT_TRUE(system.VerifyCurrencyEnough(Type::Coin, 10));
  EXPECT_FALSE(system.VerifyCurrencyEnough(CurrencyUsageData{Type::Coin, 11}));

  const std::vector<CurrencyUsageData> none;
  // Covers the edge where cost equals balance, 10 against 10 for coins and 0 against 0 for keys.
  const std::vector<CurrencyUsageData> covered{{Type::Coin, 10}, {Type::Key, 0}};
  // One coin is covered, one key is not since none are held, and the answer is settled there.
  const std::vector<CurrencyUsageData> notCovered{{Type::Coin, 1}, {Type::Key, 1}, {Type::IAP, 1}};
  LogCapture log;
  // An empty list costs nothing and passes, while a null list fails; neither logs an error.
  EXPECT_TRUE(system.VerifyCurrencyEnough(&none));
  EXPECT_FALSE(system.VerifyCurrencyEnough(nullptr));
  EXPECT_TRUE(system.VerifyCurrencyEnough(&covered));
  EXPECT_FALSE(system.VerifyCurrencyEnough(&notCovered));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);  // stopped before the missing IAP

  // A copy that was never injected has nothing to verify against.
  CurrencySetup other;
  other.system->currencySystem = nullptr;
  EXPECT_FALSE(other.system->VerifyCurrencyEnough(Type::Coin, 0));
  // The capture is the same one that held no errors above, so this single error comes from the
  // check without an injected system.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(CurrencySystem, InitRunsOnceAndStopsAtABadDefinition) {
  PrefsSandbox sandbox;
  CurrencySetup setup;
  setup.system->Init();
  setup.system->AddCurrency(Type::Coin, 7);
  // The store is changed behind the running system's back. A second Init that loaded again would
  // show 99 instead of 7.
  sandbox.store().SetInt("__entity.CurrencyStatus.C_Coin.amount", 99);
  setup.system->Init();
  EXPECT_EQ(Balance(*setup.system, Type::Coin), 7);
  EXPECT_EQ(setup.system->GetAllCurrency().size(), 2u);

  // Not a currency, then a type listed twice: the records before stay, init stays clear.
  const auto group = engine::MakeObject<eco::DataGroup>();
  // The key comes first and is recorded, then the group makes Init throw, which leaves one record.
  CurrencySetup notCurrency({Type::Key});
  notCurrency.system->datas.emplace_back(group.get());
  EXPECT_THROW(notCurrency.system->Init(), engine::ArgumentError);
  EXPECT_FALSE(notCurrency.system->init);
  EXPECT_EQ(notCurrency.system->GetAllCurrency().size(), 1u);
  // Once the content is mended, a new Init starts from no records.
  notCurrency.system->datas.pop_back();
  // Were the leftover key record kept, the key would now be a type listed twice and Init would
  // throw again.
  notCurrency.system->Init();
  EXPECT_TRUE(notCurrency.system->init);
  EXPECT_EQ(notCurrency.system->GetAllCurrency().size(), 1u);

  // Coin and Key are recorded before the second Coin is refused, hence two records.
  CurrencySetup twice({Type::Coin, Type::Key, Type::Coin});
  EXPECT_THROW(twice.system->Init(), engine::ArgumentError);
  EXPECT_FALSE(twice.system->init);
  EXPECT_EQ(twice.system->GetAllCurrency().size(), 2u);
}

TEST(CurrencySystem, ACopyHasRecordsOfItsOwn) {
  PrefsSandbox sandbox;
  CurrencySetup setup;
  setup.system->Init();
  // Cloned after Init, so the original already has records that a shallow copy would share. The
  // credit of 4 must reach the copy's coin record only.
  const std::unique_ptr<engine::Object> copy = setup.system->Clone();
  auto& copied = dynamic_cast<CurrencySystem&>(*copy);
  copied.AddCurrency(Type::Coin, 4);
  EXPECT_EQ(Balance(copied, Type::Coin), 4);
  EXPECT_EQ(Balance(*setup.system, Type::Coin), 0);
}

}  // namespace

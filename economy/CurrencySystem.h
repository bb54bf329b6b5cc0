#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencyStatus.h"
#include "economy/CurrencyUsageData.h"
#include "economy/QueryableData.h"
#include "engine/core/Ref.h"
#include "framework/AssetLifeCycle.h"

namespace eco {

// The player's balances: one CurrencyStatus per currency listed in `datas`, loaded from the
// store at Init and saved at every accepted credit or debit. An asset life cycle: the
// application controller works on a copy and injects that copy into `currencySystem`.
// `source` and `purpose` texts describe a change; they are neither stored nor logged.
class CurrencySystem : public fw::AssetLifeCycle {
 public:
  using CurrencyStatus = eco::CurrencyStatus;
  using CurrencyUsageData = eco::CurrencyUsageData;

  CurrencySystem() = default;
  // The copy has records of its own.
  CurrencySystem(const CurrencySystem& other);
  CurrencySystem& operator=(const CurrencySystem&) = delete;

  // Loads a record for each currency, once. An element that is no Currency, or a type listed
  // twice, fails there (ArgumentError): the records before it stay and `init` stays clear.
  void Init() override;

  std::vector<std::shared_ptr<CurrencyStatus>> GetAllCurrency() const;
  // The record, or nullptr with the error "Target Currency not found : <type>".
  std::shared_ptr<CurrencyStatus> GetCurrency(Currency::Type type) const;

  void AddCurrency(Currency::Type type, std::int32_t amount, std::string_view source = "");
  void AddCurrency(const CurrencyUsageData& currencyUsageData, std::string_view source = "");
  void BatchAddCurrency(std::span<const CurrencyUsageData> consumeDatas,
                        std::string_view source = "");
  // True when the debit happened.
  bool ConsumeCurrency(Currency::Type type, std::int32_t amount, std::string_view purpose = "");
  // Each record on its own, in order, with no check of the whole batch first; true when
  // every one was debited.
  bool BatchConsumeCurrency(std::span<const CurrencyUsageData> consumeDatas,
                            std::string_view purpose = "");

  // Through the injected system; false when it is not injected or has no such record.
  bool VerifyCurrencyEnough(Currency::Type type, std::int32_t amount) const;
  bool VerifyCurrencyEnough(const CurrencyUsageData& required) const;
  // False for no sequence, true for an empty one; stops at the first record not covered.
  bool VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* required) const;

  // Filled by injection with the live copy.
  engine::Ref<CurrencySystem> currencySystem;
  std::vector<engine::Ref<QueryableData>> datas;
  bool init = false;
  // At most one record per type, in the order they were added.
  std::vector<std::pair<Currency::Type, std::shared_ptr<CurrencyStatus>>> runtimeCurrency;

 private:
  std::shared_ptr<CurrencyStatus> Find(Currency::Type type) const;
};

}  // namespace eco

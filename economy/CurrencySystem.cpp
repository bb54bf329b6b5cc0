/*
 * Keeps one balance record per currency type and routes credits, debits and checks to it. Init has
 * to run first: it builds the records from datas, and until then lookups find nothing and log an
 * error. Credits and debits act on this object's own records, while the VerifyCurrencyEnough
 * overloads ask the injected system instead.
 */
#include "economy/CurrencySystem.h"

#include <string>

#include "economy/persistence/PrefsMapper.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace eco {

// Each record is cloned, as copying the shared pointers would let a credit on one system change
// the balance held by the other. The init flag is copied too, so a copy of a loaded system keeps
// the cloned balances and its Init does nothing.
CurrencySystem::CurrencySystem(const CurrencySystem& other)
    : fw::AssetLifeCycle(other),
      currencySystem(other.currencySystem),
      datas(other.datas),
      init(other.init) {
  runtimeCurrency.reserve(other.runtimeCurrency.size());
  for (const auto& [type, record] : other.runtimeCurrency) {
    runtimeCurrency.emplace_back(type, std::make_shared<CurrencyStatus>(*record));
  }
}

void CurrencySystem::Init() {
  if (init) return;
  // An earlier Init that threw leaves its records behind; without this clear, a retry would report
  // them as listed twice.
  runtimeCurrency.clear();
  for (std::size_t i = 0; i < datas.size(); ++i) {
    auto* currency = dynamic_cast<Currency*>(datas[i].get());
    if (currency == nullptr) {
      throw engine::ArgumentError("CurrencySystem: datas[" + std::to_string(i) +
                                  "] is not a Currency");
    }
    if (Find(currency->type) != nullptr) {
      throw engine::ArgumentError("CurrencySystem: the currency " +
                                  Currency::TypeName(currency->type) + " is listed twice");
    }
    auto record =
        std::make_shared<CurrencyStatus>(PrefsMapper::Load<CurrencyStatus>(currency->id()));
    // The stored entity carries the amount and not the link to its definition, so the link is set
    // here. Id throws without it.
    record->SetCurrency(currency);
    record->Init();
    runtimeCurrency.emplace_back(currency->type, std::move(record));
  }
  init = true;
}

// The quiet lookup: Init uses it to test for duplicates, where finding nothing is the normal case.
// GetCurrency adds the error for callers that expect a record.
std::shared_ptr<CurrencyStatus> CurrencySystem::Find(Currency::Type type) const {
  for (const auto& [listed, record] : runtimeCurrency) {
    if (listed == type) return record;
  }
  return nullptr;
}

// The vector is new but the records are shared, so a credit made through one of them changes this
// system's balance.
std::vector<std::shared_ptr<CurrencyStatus>> CurrencySystem::GetAllCurrency() const {
  std::vector<std::shared_ptr<CurrencyStatus>> all;
  all.reserve(runtimeCurrency.size());
  for (const auto& entry : runtimeCurrency) all.push_back(entry.second);
  return all;
}

std::shared_ptr<CurrencyStatus> CurrencySystem::GetCurrency(Currency::Type type) const {
  std::shared_ptr<CurrencyStatus> record = Find(type);
  if (record == nullptr) {
    engine::Log::Error("Target Currency not found : " + Currency::TypeName(type), this);
  }
  return record;
}

void CurrencySystem::AddCurrency(Currency::Type type, std::int32_t amount, std::string_view) {
  // The result of Add is dropped: a refused credit or an unknown type shows up only in the log.
  if (const auto record = GetCurrency(type)) record->Add(amount);
}

void CurrencySystem::AddCurrency(const CurrencyUsageData& currencyUsageData,
                                 std::string_view source) {
  AddCurrency(currencyUsageData.type, currencyUsageData.amount, source);
}

void CurrencySystem::BatchAddCurrency(std::span<const CurrencyUsageData> consumeDatas,
                                      std::string_view source) {
  for (const CurrencyUsageData& data : consumeDatas) AddCurrency(data, source);
}

bool CurrencySystem::ConsumeCurrency(Currency::Type type, std::int32_t amount, std::string_view) {
  const auto record = GetCurrency(type);
  return record != nullptr && record->Consume(amount);
}

bool CurrencySystem::BatchConsumeCurrency(std::span<const CurrencyUsageData> consumeDatas,
                                          std::string_view purpose) {
  bool all = true;
  for (const CurrencyUsageData& data : consumeDatas) {
    // The debit stands before && so that it runs even after an earlier one failed. With 10 coins,
    // debits of 6, 6 and 4 give true, false and true: the balance ends at 0 and the result is
    // false.
    all = ConsumeCurrency(data.type, data.amount, purpose) && all;
  }
  return all;
}

bool CurrencySystem::VerifyCurrencyEnough(Currency::Type type, std::int32_t amount) const {
  // This object's own runtimeCurrency is not consulted, even when it is filled.
  const CurrencySystem* live = currencySystem.get();
  if (live == nullptr) {
    engine::Log::Error("CurrencySystem: no currency system was injected to verify against", this);
    return false;
  }
  const auto record = live->GetCurrency(type);
  return record != nullptr && record->amount() >= amount;
}

bool CurrencySystem::VerifyCurrencyEnough(const CurrencyUsageData& required) const {
  return VerifyCurrencyEnough(required.type, required.amount);
}

bool CurrencySystem::VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* required) const {
  if (required == nullptr) return false;
  for (const CurrencyUsageData& data : *required) {
    if (!VerifyCurrencyEnough(data)) return false;
  }
  return true;
}

}  // namespace eco

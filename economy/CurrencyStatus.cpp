/*
 * Guards one currency's balance and saves every accepted change. The getters read through to the
 * linked currency, so they throw until SetCurrency has supplied one. Add and Consume test the
 * amount against the balance first, then hand the result to Commit, which is the step that stores
 * it.
 */
#include "economy/CurrencyStatus.h"

#include <limits>

#include "economy/persistence/PrefsMapper.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace eco {

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

}  // namespace

const Currency& CurrencyStatus::Definition() const {
  const Currency* currency = currencyData.get();
  if (currency == nullptr) throw engine::NullReferenceError("CurrencyStatus has no currency");
  return *currency;
}

std::string CurrencyStatus::TypeName() const {
  return Currency::TypeName(Definition().type);
}

std::string CurrencyStatus::Id() const {
  return Definition().id();
}

engine::Ref<engine::Sprite> CurrencyStatus::Icon() const {
  return Definition().Icon;
}

engine::Ref<engine::Sprite> CurrencyStatus::BigIcon() const {
  return Definition().BigIcon;
}

std::int32_t CurrencyStatus::TextSpriteIndex() const {
  return Definition().textSpriteIndex;
}

std::string CurrencyStatus::DisplayName() const {
  return Definition().displayName();
}

bool CurrencyStatus::ShowInGlobalWindow() const {
  return Definition().showInGlobalWindow;
}

bool CurrencyStatus::IsCurrency(Currency::Type type) const {
  return Definition().type == type;
}

bool CurrencyStatus::Add(std::int32_t amount) {
  if (amount < 0) {
    engine::Log::Error("Trying to Add a value less then 0 on currency " + TypeName() +
                       " is no available");
    return false;
  }
  // Compares with the room left, because m_Amount + amount could itself overflow. At a balance of
  // 2147483600 a credit of 47 fits exactly and 48 is refused.
  if (m_Amount > kLargest - amount) {
    engine::Log::Error("Adding " + std::to_string(amount) + " to currency " + TypeName() +
                       " would take its balance of " + std::to_string(m_Amount) +
                       " past the largest balance, " + std::to_string(kLargest) +
                       "; nothing was added");
    return false;
  }
  Commit(m_Amount + amount);
  return true;
}

bool CurrencyStatus::Consume(std::int32_t amount) {
  if (m_Amount < amount) {
    engine::Log::Error("Target currency " + TypeName() +
                       " is not enough for this consume, amount; " + std::to_string(amount));
    return false;
  }
  // A negative amount raises the balance: consuming -5 from 10 gives 15. The sum kLargest + amount
  // cannot overflow, since amount is below zero here.
  if (amount < 0 && m_Amount > kLargest + amount) {
    engine::Log::Error("Consuming " + std::to_string(amount) + " from currency " + TypeName() +
                       " would take its balance of " + std::to_string(m_Amount) +
                       " past the largest balance, " + std::to_string(kLargest) +
                       "; nothing was changed");
    return false;
  }
  Commit(m_Amount - amount);
  return true;
}

// Expects a balance the caller has already range-checked.
void CurrencyStatus::Commit(std::int32_t balance) {
  const std::int32_t before = m_Amount;
  m_Amount = balance;
  // Save is given this object, so the new balance must be in place before the call. If saving
  // throws, the old balance comes back and the caller gets the exception, so a failed change
  // leaves no trace in m_Amount.
  try {
    PrefsMapper::Save(*this);
  } catch (...) {
    m_Amount = before;
    throw;
  }
}

}  // namespace eco

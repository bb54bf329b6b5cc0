#pragma once

#include <cstdint>
#include <string>

#include "economy/Currency.h"
#include "engine/core/Ref.h"

namespace eco {

// The balance of one currency, persisted as an entity: its id is the currency's id and its
// one persisted member `amount`, so the coin balance lives under
// __entity.CurrencyStatus.C_Coin.amount. Every accepted credit or debit is saved at once.
class CurrencyStatus {
 public:
  // The currency's id; NullReferenceError while there is no currency.
  std::string Id() const;
  // Ids come from the currency: a write does nothing.
  void SetId(const std::string&) {}
  std::int32_t amount() const { return m_Amount; }
  void SetAmount(std::int32_t value) { m_Amount = value; }

  engine::Ref<engine::Sprite> Icon() const;
  engine::Ref<engine::Sprite> BigIcon() const;
  std::int32_t TextSpriteIndex() const;
  std::string DisplayName() const;
  bool ShowInGlobalWindow() const;

  // Credits `amount` and saves. Refused with an error, changing nothing, for a negative
  // amount or one that would take the balance past the 32-bit range; true when credited.
  bool Add(std::int32_t amount);
  // Debits `amount` and saves; false, with an error, when the balance is smaller. A negative
  // amount raises the balance (refused like a credit when that would overflow).
  bool Consume(std::int32_t amount);
  bool IsCurrency(Currency::Type type) const;
  void SetCurrency(Currency* c) { currencyData = c; }
  void Init() {}

  engine::Ref<Currency> currencyData;
  std::int32_t m_Amount = 0;

 private:
  const Currency& Definition() const;
  std::string TypeName() const;
  // Takes the new balance and saves it.
  void Commit(std::int32_t balance);
};

}  // namespace eco

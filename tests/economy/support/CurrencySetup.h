#pragma once

#include <memory>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencySystem.h"
#include "engine/core/Object.h"

// Currency definitions and a currency system listing them, owned here; the system is
// injected into itself as the application controller would.
struct CurrencySetup {
  explicit CurrencySetup(std::vector<eco::Currency::Type> types = {eco::Currency::Type::Coin,
                                                                   eco::Currency::Type::Key}) {
    system = engine::MakeObject<eco::CurrencySystem>();
    system->SetName("Currencies");
    for (eco::Currency::Type type : types) {
      currencies.push_back(engine::MakeObject<eco::Currency>());
      currencies.back()->type = type;
      system->datas.emplace_back(currencies.back().get());
    }
    system->currencySystem = system.get();
  }

  eco::CurrencyStatus& Coin() { return *system->GetCurrency(eco::Currency::Type::Coin); }

  std::vector<std::unique_ptr<eco::Currency>> currencies;
  std::unique_ptr<eco::CurrencySystem> system;
};

#pragma once

#include <cstdint>

#include "economy/Currency.h"

namespace eco {

// A cost or a reward: an amount of one currency.
struct CurrencyUsageData {
  Currency::Type type = Currency::Type::IAP;
  std::int32_t amount = 0;
};

// The same type with floor(amount × factor). ArgumentOutOfRangeError for a factor that is
// not finite or a result beyond the 32-bit range.
CurrencyUsageData operator*(const CurrencyUsageData& data, float factor);

}  // namespace eco

/*
 * Checks scaling a currency amount by a float: the type is kept, the product is floored, and a
 * product that is no 32-bit integer throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "economy/CurrencyUsageData.h"
#include "engine/core/Errors.h"

namespace {

using eco::CurrencyUsageData;
using Type = eco::Currency::Type;

TEST(CurrencyUsageData, MultiplyingFloorsTowardsNegativeInfinity) {
  // -3 x 0.5 is -1.5 and must give -2, where truncation would give -1. 16777217 is 2^24 + 1, which
  // a float cannot hold, so the amount must not pass through one.
  const struct {
    std::int32_t amount;
    float factor;
    std::int32_t result;
  } rows[] = {{3, 0.5f, 1}, {-3, 0.5f, -2}, {10, 1.5f, 15},
              {7, 0.0f, 0}, {5, -1.0f, -5}, {16777217, 1.0f, 16777217}};
  for (const auto& row : rows) {
    const CurrencyUsageData scaled = CurrencyUsageData{Type::Key, row.amount} * row.factor;
    EXPECT_EQ(scaled.type, Type::Key);
    EXPECT_EQ(scaled.amount, row.result) << row.amount << " x " << row.factor;
  }
}

TEST(CurrencyUsageData, AFactorWithoutAnIntegerResultIsRefused) {
  const CurrencyUsageData coins{Type::Coin, 2};
  // 2 x 2e9 is 4e9, beyond the 32-bit limit of 2147483647.
  for (float factor : {std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), 2e9f, -2e9f}) {
    EXPECT_THROW(coins * factor, engine::ArgumentOutOfRangeError) << factor;
  }
}

}  // namespace

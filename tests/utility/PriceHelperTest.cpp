/*
 * Checks a price text multiplied by a factor while its currency signs and separators are kept. The
 * digits are taken as one whole number, multiplied and rounded, and the other characters go back
 * in by their distance from the right end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Errors.h"
#include "utility/PriceHelper.h"

namespace util {
namespace {

// The prices ending in 99 count as one unit higher: $1,299.99 is taken as 130000, and times 2
// gives 260000, shown as $2,600.00.
TEST(PriceHelperTest, MultipliesTheNumberAndPutsSymbolsBackCountedFromTheRight) {
  const struct {
    const char* price;
    float times;
    const char* result;
  } cases[] = {
      {"", 3.0f, ""},
      {"$1,299.99", 2.0f, "$2,600.00"},
      {"$1,299.99", 0.5f, "$,650.00"},
      {"0.99", 1.0f, "1.00"},
      {"US$ 4.50 /month", 2.0f, "US$ 9.00 /month"},
      {"1.234,56 €", 2.0f, "2.469,12 €"},
      {"12\u00a0345 ₽", 1.0f, "12\u00a0345 ₽"},
      {"¥120", 2.5f, "¥300"},
      {"$0.25", 0.5f, "$.12"},  // 12.5 rounds to even
      {"$0.35", 0.5f, "$.18"},  // 17.5 rounds to even
      {"Free", 2.0f, "Free"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(c.price, c.times), c.result)
        << c.price << " x " << c.times;
  }
}

TEST(PriceHelperTest, ASymbolPastTheLeftEndOfAShorterResultStaysInFront) {
  // 130000 x 0.01 = 1300 has no digits left to stand before the comma, so the comma follows the
  // dollar sign directly.
  EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("$1,299.99", 0.01f), "$,13.00");
  EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("$1,299.99", 0.0001f), "$,.13");
}

TEST(PriceHelperTest, RefusesTimesAndPricesItCannotMultiply) {
  for (const float times :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("$1.00", times),
                 engine::ArgumentError)
        << times;
  }
  // The cases fit a signed 32-bit limit of 2147483647 on the digits. $22,000,000.00 is 2200000000
  // and too large, $20,000,000.00 fits but doubles to 4000000000, and $21,000,000.00 is 2100000000
  // and passes.
  EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("$12,345,678,901", 1.0f),
               engine::OverflowError);
  EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("$22,000,000.00", 1.0f),
               engine::OverflowError);
  EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("$20,000,000.00", 2.0f),
               engine::OverflowError);
  EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("$21,000,000.00", 1.0f), "$21,000,000.00");
}

}  // namespace
}  // namespace util

/*
 * Checks the short text that SmartBigNumberString makes from a number: a few leading characters
 * plus a suffix for the power of 1000. Tables of values pin down the cutting, the suffixes, the
 * decimal separator and the refused inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "utility/SmartBigNumberString.h"

namespace util {
namespace {

TEST(SmartBigNumberStringTest, KeepsThreeOrFourCharactersCutNotRoundedWithTheSuffix) {
  // Digits are cut, so 1999 gives 1.99K, and 150.5 drops its separator too, as no digit would
  // follow it. A minus sign uses up one character. Each suffix spans a factor of 1000: aa starts
  // at 1e15, and 25 steps later zz starts at 1e90.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},          {0.4, "0"},          {0.5, "0"},         {0.6, "1"},      {1.5, "1.5"},
      {100, "100"},      {99.5, "99.5"},      {150.5, "150"},     {1000, "1K"},    {1234, "1.23K"},
      {1999, "1.99K"},   {12345, "12.3K"},    {123456, "123K"},   {1000000, "1M"}, {456e6, "456M"},
      {2.5e12, "2.5T"},  {1.23e15, "1.23aa"}, {9.99e92, "999zz"}, {1e93, "1AA"},   {5e170, "500ZZ"},
      {-1234.5, "-123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(c.value), c.text) << c.value;
  }
}

TEST(SmartBigNumberStringTest, TheSinglePrecisionOverloadFormatsTheStoredValue) {
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(1e12f), "999B");  // 999999995904
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(1234.0f), "1.23K");
}

TEST(SmartBigNumberStringTest, FollowsTheDevicesDecimalSeparator) {
  engine::Application::SetNumberFormat(engine::NumberFormat::ForLanguage("de"));
  const std::string text = SmartBigNumberString::GetSmartBigNumberString(1234.0);
  // The format is global, so it is put back before the comparison.
  engine::Application::SetNumberFormat(engine::NumberFormat::Invariant());
  EXPECT_EQ(text, "1,23K");
}

TEST(SmartBigNumberStringTest, RefusesValuesItCannotWrite) {
  EXPECT_THROW(SmartBigNumberString::GetSmartBigNumberString(std::nan("")), engine::ArgumentError);
  // ZZ ends just below 1e171, so no suffix is left.
  EXPECT_THROW(SmartBigNumberString::GetSmartBigNumberString(1e171),
               engine::ArgumentOutOfRangeError);
  EXPECT_THROW(
      SmartBigNumberString::GetSmartBigNumberString(std::numeric_limits<double>::infinity()),
      engine::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace util

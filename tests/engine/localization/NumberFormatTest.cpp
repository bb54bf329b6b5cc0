/*
 * Checks how numbers are written in general, fixed and grouped form. ForLanguage picks the
 * separators for a tag and Invariant gives the neutral ones; the formatting methods then work on
 * that NumberFormat value. The last test covers the format held by Application, which is shared
 * state and has to be put back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/Application.h"
#include "engine/localization/NumberFormat.h"

namespace engine {
namespace {

TEST(NumberFormatTest, FormatsNumbersInEachLanguagesWay) {
  struct Case {
    const char* language;
    double value;
    const char* general;
    const char* fixed2;
    const char* grouped2;
  };
  // Unknown or malformed tags fall back to the invariant separators instead of failing. Rounding
  // comes before grouping: 999.999 becomes 1000.00 and only then 1,000.00. French groups with a
  // no-break space, Swiss German with a typographic apostrophe.
  const Case cases[] = {
      {"", 1234567.5, "1234567.5", "1234567.50", "1,234,567.50"},
      {"en-US", -1234.5, "-1234.5", "-1234.50", "-1,234.50"},
      {"de-DE", 1234567.5, "1234567,5", "1234567,50", "1.234.567,50"},
      {"pt_BR", 0.25, "0,25", "0,25", "0,25"},
      {"fr", 12345.678, "12345,678", "12345,68", "12\u00A0345,68"},
      {"de-CH", 1234.5, "1234.5", "1234.50", "1\u2019234.50"},
      {"ja", 999.999, "999.999", "1000.00", "1,000.00"},
      {"xx", 1000.0, "1000", "1000.00", "1,000.00"},
      {"not a tag", 1000.0, "1000", "1000.00", "1,000.00"},
  };
  for (const Case& c : cases) {
    const NumberFormat format = NumberFormat::ForLanguage(c.language);
    EXPECT_EQ(format.FormatGeneral(c.value), c.general) << c.language;
    EXPECT_EQ(format.FormatFixed(c.value, 2), c.fixed2) << c.language;
    EXPECT_EQ(format.FormatNumber(c.value, 2), c.grouped2) << c.language;
  }
}

TEST(NumberFormatTest, GeneralFormatKeepsSignificantDigitsAndUsesExponentsAtTheExtremes) {
  const NumberFormat invariant = NumberFormat::Invariant();
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // At 15 digits the noise of 0.1 + 0.2 disappears. 1e15 needs 16 digits and so turns to an
  // exponent, while 1e14 still fits; on the small side the change falls between 0.0001 and
  // 0.00001. A digit count of 0 acts like 1, so 2.6 gives "3", and one that is too large does no
  // harm.
  const Case cases[] = {
      {0.1 + 0.2, 15, "0.3"},
      {1.0 / 3.0, 15, "0.333333333333333"},
      {123.456, 4, "123.5"},
      {1e15, 15, "1E+15"},
      {1e14, 15, "100000000000000"},
      {0.0001, 15, "0.0001"},
      {0.00001, 15, "1E-05"},
      {-0.0, 15, "0"},
      {2.6, 0, "3"},
      {2.5, 99, "2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(invariant.FormatGeneral(c.value, c.digits), c.text);
}

TEST(NumberFormatTest, SpecialValuesAndNegativeZeroGetPlainTexts) {
  const NumberFormat format = NumberFormat::ForLanguage("de");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(format.FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(format.FormatFixed(inf, 2), "Infinity");
  EXPECT_EQ(format.FormatNumber(-inf, 2), "-Infinity");
  // The value rounds to zero, and a zero carries no minus sign.
  EXPECT_EQ(format.FormatFixed(-0.001, 2), "0,00");
  // 1e300 has 301 digits, which take (301 - 1) / 3 = 100 separators, so the text is 402 characters
  // long and must not be cut off.
  EXPECT_EQ(format.FormatNumber(-1e300, 0).size(), 1u + 301u + 100u);  // sign, digits, groups
  // A negative number of decimals counts as none, and 1.5 rounds to 2.
  EXPECT_EQ(format.FormatFixed(1.5, -3), "2");
}

TEST(NumberFormatTest, TheDevicesFormatIsInvariantUntilSet) {
  EXPECT_EQ(Application::numberFormat().decimalSeparator, ".");
  Application::SetNumberFormat(NumberFormat::ForLanguage("de"));
  EXPECT_EQ(Application::numberFormat().FormatGeneral(0.5), "0,5");
  // Put back because the format would otherwise stay German for tests that run later in this
  // process.
  Application::SetNumberFormat(NumberFormat::Invariant());
  EXPECT_EQ(Application::numberFormat().FormatGeneral(0.5), "0.5");
}

}  // namespace
}  // namespace engine

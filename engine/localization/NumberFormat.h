#pragma once

#include <string>
#include <string_view>

namespace engine {

// How a language writes numbers for display: its decimal point and its digit grouping.
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  int groupSize = 3;

  // "." as decimal point and "," between groups of three: the same on every device.
  static NumberFormat Invariant();
  // The format of a language tag ("de-CH" first, then "de"); the invariant one for a
  // language it does not know.
  static NumberFormat ForLanguage(std::string_view tag);

  // Up to `significantDigits` (1 to 17) significant digits, no grouping, trailing zeros
  // dropped, an exponent ("1.5E+20", "1E-05") only for very large or small values.
  std::string FormatGeneral(double value, int significantDigits = 15) const;
  // Exactly `decimals` (0 to 15) digits after the point, no grouping.
  std::string FormatFixed(double value, int decimals) const;
  // Like FormatFixed, with the whole part grouped ("1,234,567.50").
  std::string FormatNumber(double value, int decimals) const;
};

}  // namespace engine

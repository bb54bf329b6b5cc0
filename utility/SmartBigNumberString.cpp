/*
 * Shortens a number by dividing it by the largest fitting power of 1000, cutting the digits and
 * appending that power's suffix. For 12345 the power is 1, the scaled value 12.345, and four kept
 * characters give 12.3K.
 */
#include "utility/SmartBigNumberString.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"

namespace util {

const std::array<std::string_view, 57> SmartBigNumberString::unitArray = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
    "kk", "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy",
    "zz", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN",
    "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

std::string SmartBigNumberString::GetSmartBigNumberString(float value) {
  return GetSmartBigNumberString(static_cast<double>(value));
}

std::string SmartBigNumberString::GetSmartBigNumberString(double value) {
  if (std::isnan(value)) throw engine::ArgumentError("A big number to format is not a number");
  if (value == 0.0) return "0";
  const engine::NumberFormat& format = engine::Application::numberFormat();
  const double power = value > 0.0 ? std::floor(std::log(value) / std::log(1000.0)) : 0.0;
  // Values between 0 and 1 have a negative logarithm and are rounded to a whole number: 0.7 gives
  // 1.
  if (power < 0.0) return format.FormatGeneral(std::nearbyint(value));
  // Must precede the cast below, as infinity has no std::size_t value.
  if (power >= static_cast<double>(unitArray.size())) {
    throw engine::ArgumentOutOfRangeError("A big number to format is past the last suffix: " +
                                          format.FormatGeneral(value));
  }
  const auto k = static_cast<std::size_t>(power);
  const double scaled = value / std::pow(1000.0, static_cast<double>(k));
  const std::string text = format.FormatGeneral(scaled, 15);
  // Above 100 three characters are kept, because a fourth would be the bare decimal separator:
  // 456.789 gives 456.
  const std::size_t keep = scaled * 0.01 > 1.0 ? 3 : 4;
  return text.substr(0, std::min(keep, text.size())) + std::string(unitArray[k]);
}

}  // namespace util

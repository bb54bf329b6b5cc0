#pragma once

#include <array>
#include <string>
#include <string_view>

namespace util {

// Large numbers in a few characters with a magnitude suffix per power of 1000: 12.3K, 456M,
// 1.23aa. Digits beyond the kept characters are cut, not rounded (1999 gives 1.99K).
class SmartBigNumberString {
 public:
  static const std::array<std::string_view, 57> unitArray;

  // Widens to double.
  static std::string GetSmartBigNumberString(float value);
  // ArgumentError for NaN; ArgumentOutOfRangeError for values past the last suffix (1000^57
  // and more, infinity included). Negative values are written without a suffix.
  static std::string GetSmartBigNumberString(double value);
};

}  // namespace util

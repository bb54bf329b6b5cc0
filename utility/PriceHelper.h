#pragma once

#include <array>
#include <string>
#include <string_view>

namespace util {

// Multiplies a localised price text while keeping its currency symbols and separators in
// place, counted from the right: "$1,299.99" x 2 gives "$2,600.00".
class PriceHelper {
 public:
  static constexpr std::array<char, 10> numbers = {'0', '1', '2', '3', '4',
                                                   '5', '6', '7', '8', '9'};

  // "" stays ""; a text without digits is returned as it is. A number ending in 9 is
  // rounded up by one first (1,299.99 counts as 1,300.00). ArgumentError for `times` that is
  // negative or not finite; OverflowError when the number or the result leaves 32 bits.
  static std::string GetTimesStringResultByPriceText(std::string_view originalPrice, float times);
};

}  // namespace util

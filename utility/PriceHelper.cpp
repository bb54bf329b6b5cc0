/*
 * Takes a price text apart, multiplies its number and puts it together again. The text before the
 * first digit and after the last is copied unchanged; between them, digits are gathered into an
 * integer and other characters are remembered by their distance from the right, then inserted into
 * the product.
 */
#include "utility/PriceHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "utility/Utf8.h"

namespace util {

namespace {

constexpr std::string_view kDigits(PriceHelper::numbers.data(), PriceHelper::numbers.size());
constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
// Past this many digit places a non-zero digit no longer fits 32 bits.
constexpr int kDigitPlaces = 10;

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// A non-digit of the price and its place counted from the right end of the number text.
struct Mark {
  char32_t character;
  std::size_t fromRight;
};

[[noreturn]] void ThrowTooLarge(std::string_view price) {
  throw engine::OverflowError("The price \"" + std::string(price) + "\" is too large to multiply");
}

}  // namespace

std::string PriceHelper::GetTimesStringResultByPriceText(std::string_view originalPrice,
                                                         float times) {
  if (!std::isfinite(times) || times < 0.0f) {
    throw engine::ArgumentError("A price can only be multiplied by a finite number of 0 or more");
  }
  if (originalPrice.empty()) return "";
  const std::size_t first = originalPrice.find_first_of(kDigits);
  if (first == std::string_view::npos) return std::string(originalPrice);
  const std::size_t last = originalPrice.find_last_of(kDigits);
  // Code points, not bytes, so a separator of several bytes takes one place. The cut cannot split
  // a character, since both ends are ASCII digits.
  const std::vector<char32_t> body =
      Utf8::CodePoints(originalPrice.substr(first, last - first + 1));

  std::vector<Mark> marks;
  std::int64_t number = 0;
  int place = 0;
  for (std::size_t fromRight = 0; fromRight < body.size(); ++fromRight) {
    const char32_t c = body[body.size() - 1 - fromRight];
    if (!IsDigit(c)) {
      marks.push_back({c, fromRight});
      continue;
    }
    const int digit = static_cast<int>(c - U'0');
    // Zeros are let through at any place because they add nothing to the number.
    if (digit != 0 && place >= kDigitPlaces) ThrowTooLarge(originalPrice);
    if (digit != 0) {
      number += static_cast<std::int64_t>(
          std::nearbyint(static_cast<float>(digit) * std::pow(10.0f, static_cast<float>(place))));
    }
    if (number > kLargest) ThrowTooLarge(originalPrice);
    ++place;
  }
  // Cannot pass the limit checked above, since 2147483647 does not end in 9.
  if (number % 10 == 9) ++number;

  // Halves go to the even neighbour in the default rounding mode: 5 x 0.5 = 2.5 gives 2.
  const float product = std::nearbyint(static_cast<float>(number) * times);
  // As a float the limit becomes 2147483648, so the test is strict; an infinite product fails it
  // too.
  if (!(product < static_cast<float>(kLargest))) ThrowTooLarge(originalPrice);
  const std::string digits = std::to_string(static_cast<std::int64_t>(product));
  std::vector<char32_t> result(digits.begin(), digits.end());
  // Marks run from right to left, and each distance counts the marks already inserted. For 260000
  // the point (2) gives 2600.00, then the comma (6) gives 2,600.00.
  for (const Mark& mark : marks) {
    // A mark further left than the new number begins stays in front of it.
    const std::size_t at = result.size() > mark.fromRight ? result.size() - mark.fromRight : 0;
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), mark.character);
  }

  std::string text(originalPrice.substr(0, first));
  for (const char32_t c : result) Utf8::Append(text, c);
  text.append(originalPrice.substr(last + 1));
  return text;
}

}  // namespace util

/*
 * Turns doubles into display text with a language's own separators. ForLanguage normalises the tag
 * and picks a row of a fixed table, and the resulting NumberFormat carries that row's separators
 * as its own strings. Each formatter first answers NaN and the infinities with fixed words, then
 * clamps the digit count, prints through snprintf and puts the language's separators in place of
 * the '.'. That search for '.' relies on the process keeping the C numeric locale.
 */
#include "engine/localization/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/localization/LanguageTag.h"

namespace engine {

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";

struct LanguageFormat {
  std::string_view tag;
  const char* decimal;
  const char* group;
};

// A regional row is there where the region departs from its primary language: "de" writes 1.234,5
// but "de-CH" writes 1’234.5. The array size must equal the number of rows, since a larger one
// would add rows with null separators.
constexpr std::array<LanguageFormat, 27> kFormats{{
    {"en", ".", ","},           {"ja", ".", ","},           {"zh", ".", ","},
    {"ko", ".", ","},           {"th", ".", ","},           {"he", ".", ","},
    {"de", ",", "."},           {"es", ",", "."},           {"it", ",", "."},
    {"nl", ",", "."},           {"pt", ",", "."},           {"id", ",", "."},
    {"tr", ",", "."},           {"da", ",", "."},           {"el", ",", "."},
    {"fr", ",", kNoBreakSpace}, {"ru", ",", kNoBreakSpace}, {"pl", ",", kNoBreakSpace},
    {"cs", ",", kNoBreakSpace}, {"sv", ",", kNoBreakSpace}, {"fi", ",", kNoBreakSpace},
    {"nb", ",", kNoBreakSpace}, {"uk", ",", kNoBreakSpace}, {"de-CH", ".", "\u2019"},
    {"es-MX", ".", ","},        {"es-US", ".", ","},        {"fr-CH", ".", kNoBreakSpace},
}};

const LanguageFormat* Find(std::string_view tag) {
  for (const LanguageFormat& format : kFormats) {
    if (format.tag == tag) return &format;
  }
  return nullptr;
}

// The special values' texts, or nullptr for a finite value.
const char* NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

// "-0.00" and "-0" read as zero.
void DropNegativeZero(std::string& text) {
  // With no digit from 1 to 9 the printed value is zero, so -0.004 at two decimals gives "-0.00"
  // and then "0.00", while "-0.01" keeps its sign.
  if (text.starts_with('-') && text.find_first_of("123456789") == std::string::npos)
    text.erase(0, 1);
}

std::string Printed(const char* pattern, int precision, double value) {
  // The longest text is the largest double under "%.15f": a sign, 309 whole digits, the point, 15
  // decimals and the terminator make 327 characters, which fit.
  std::array<char, 400> buffer{};
  std::snprintf(buffer.data(), buffer.size(), pattern, precision, value);
  std::string text(buffer.data());
  DropNegativeZero(text);
  return text;
}

}  // namespace

NumberFormat NumberFormat::Invariant() {
  return NumberFormat{};
}

NumberFormat NumberFormat::ForLanguage(std::string_view language) {
  std::string tag;
  if (!NormalizeLanguageTag(language, tag)) return Invariant();
  const LanguageFormat* format = Find(tag);
  // The whole tag goes first so that "de-CH" finds its own row; "de-AT" has none and takes the row
  // of "de".
  if (format == nullptr) format = Find(PrimaryLanguage(tag));
  if (format == nullptr) return Invariant();
  return NumberFormat{format->decimal, format->group, 3};
}

std::string NumberFormat::FormatGeneral(double value, int significantDigits) const {
  if (const char* special = NonFinite(value)) return special;
  // %G turns to an exponent once the decimal exponent reaches the digit count, so 1234567 at 3
  // digits gives "1.23E+06".
  std::string text = Printed("%.*G", std::clamp(significantDigits, 1, 17), value);
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}

std::string NumberFormat::FormatFixed(double value, int decimals) const {
  if (const char* special = NonFinite(value)) return special;
  std::string text = Printed("%.*f", std::clamp(decimals, 0, 15), value);
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}

std::string NumberFormat::FormatNumber(double value, int decimals) const {
  if (const char* special = NonFinite(value)) return special;
  const std::string plain = Printed("%.*f", std::clamp(decimals, 0, 15), value);
  const std::size_t sign = plain.starts_with('-') ? 1 : 0;
  // Without decimals there is no '.', find returns npos, and min turns that into the end of the
  // text.
  const std::size_t point = std::min(plain.find('.'), plain.size());
  std::string text = plain.substr(0, sign);
  const std::size_t digits = point - sign;
  for (std::size_t i = 0; i < digits; ++i) {
    // A separator goes in where the digits still to come fill whole groups: "1234567" gets one at
    // i = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The test i > 0 keeps "123" from
    // starting with one, and groupSize > 0 avoids a remainder by zero.
    if (i > 0 && groupSize > 0 && (digits - i) % static_cast<std::size_t>(groupSize) == 0) {
      text += groupSeparator;
    }
    text += plain[sign + i];
  }
  if (point < plain.size()) text += decimalSeparator + plain.substr(point + 1);
  return text;
}

}  // namespace engine

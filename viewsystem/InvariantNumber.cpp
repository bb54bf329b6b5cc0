/*
 * Reads and writes numbers with from_chars and to_chars, which ignore the locale. Both parsers
 * share one template that trims, drops a plus sign and insists that the whole text is used up: "
 * +2.5 " gives 2.5, while "2.5x" gives none.
 */
#include "viewsystem/InvariantNumber.h"

#include <charconv>
#include <cmath>

namespace vs {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but no plus sign, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // One sign only: "+-5" is no number.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
  const std::optional<float> value = Parse<float>(text);
  // from_chars accepts "inf" and "nan" as floats, so they are turned away afterwards.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> InvariantNumber::ParseInteger(std::string_view text) {
  return Parse<std::int64_t>(text);
}

std::string InvariantNumber::ToString(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace vs

/*
 * Turns vectors into text and back. Writing goes through one three-number form and reading through
 * one parser that takes the needed count as template argument, so text made from a two-part vector
 * reads back as either size, rounded to three decimals.
 */
#include "viewsystem/VectorConvert.h"

#include <array>
#include <cstdio>

#include "engine/core/Errors.h"
#include "viewsystem/InvariantNumber.h"

namespace vs {

namespace {

template <std::size_t N>
std::array<float, N> ReadNumbers(std::string_view s) {
  const std::string_view original = s;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  std::array<float, N> numbers{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos && i + 1 < N) {
      throw engine::ArgumentError("\"" + std::string(original) + "\" holds fewer than " +
                                  std::to_string(N) + " numbers");
    }
    const std::optional<float> number = InvariantNumber::ParseFloat(s.substr(0, comma));
    if (!number) {
      throw engine::ArgumentError("\"" + std::string(original) + "\" is not a vector");
    }
    numbers[i] = *number;
    // The rest after the last needed number is left unread: for N = 2, "(1, 2, 3)" gives 1 and 2,
    // while "1" throws because no comma follows it.
    s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
  }
  return numbers;
}

std::string Fixed3(float value) {
  // The longest finite float needs 44 characters here: a sign, 39 digits, the point and three
  // decimals.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
  return buffer;
}

}  // namespace

std::string VectorConvert::Vector3ToString(engine::Vector3 v) {
  return "(" + Fixed3(v.x) + ", " + Fixed3(v.y) + ", " + Fixed3(v.z) + ")";
}

std::string VectorConvert::Vector2ToString(engine::Vector2 v) {
  return Vector3ToString({v.x, v.y, 0.0f});
}

engine::Vector3 VectorConvert::StringToVector3(std::string_view s) {
  const auto n = ReadNumbers<3>(s);
  return {n[0], n[1], n[2]};
}

engine::Vector2 VectorConvert::StringToVector2(std::string_view s) {
  const auto n = ReadNumbers<2>(s);
  return {n[0], n[1]};
}

}  // namespace vs

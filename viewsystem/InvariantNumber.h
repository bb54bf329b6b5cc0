#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vs {

// Numbers as text independent of the device's number format: "." as decimal point.
class InvariantNumber {
 public:
  // The whole text (spaces around it allowed) as a number, or none (also for infinities,
  // numbers out of range and not-a-number).
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<std::int64_t> ParseInteger(std::string_view text);
  // The shortest text that reads back as the same value ("0.5", "3", "-1e-05").
  static std::string ToString(float value);
};

}  // namespace vs

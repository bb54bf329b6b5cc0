#pragma once

#include <cstdint>

namespace vs {

// Platforms a placement can be left out on (flags).
enum class PlatformOption : std::int32_t {
  Nothing = 0,
  Android = 1,
  iOS = 2,
  UWP = 4,
  tvOS = 8,
  All = 15,
};

constexpr bool HasAnyPlatform(PlatformOption set, PlatformOption flags) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flags)) != 0;
}

}  // namespace vs

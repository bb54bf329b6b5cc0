#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A 128-bit identifier. Random ones (see Random::NewGuid) carry the version-4 and
// variant bits, so their text form reads "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
struct Guid {
  uint64_t high = 0;  // first 16 hexadecimal digits
  uint64_t low = 0;   // last 16 hexadecimal digits

  // Stamps the version and variant bits on 128 random bits.
  static constexpr Guid FromRandomBits(uint64_t high, uint64_t low) {
    return {(high & ~0xF000ull) | 0x4000ull, (low & ~(0x3ull << 62)) | (0x2ull << 62)};
  }

  constexpr bool IsEmpty() const { return high == 0 && low == 0; }
  constexpr bool operator==(const Guid&) const = default;
  constexpr auto operator<=>(const Guid&) const = default;

  // Lower-case text with hyphens: 8-4-4-4-12 digits.
  std::string ToString() const;
  // Lower-case text of the 32 digits alone.
  std::string ToHexString() const;
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
  std::size_t operator()(const engine::Guid& guid) const noexcept {
    return std::hash<uint64_t>{}(guid.high ^ (guid.low * 0x9E3779B97F4A7C15ull));
  }
};

/*
 * Defines the freeze flags, positions in bits 0 to 2 and rotations in bits 3 to 5, with helpers to
 * combine and test them.
 */
#pragma once

#include <cstdint>

namespace engine {

// Axes a rigid body may not move along or turn about; flags.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
  FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
  FreezeAll = (1u << 6) - 1,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}

// True when at least one bit is shared: FreezePositionX against FreezePosition is 1 & 7 = 1, hence
// true. None matches nothing.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace engine

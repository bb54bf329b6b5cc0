#pragma once

#include <cstdint>

namespace vs {

// Which layout values of a placement are applied (flags).
enum class RectFlag : std::int32_t {
  SizeDelta = 1,
  AnchoredPosition = 2,
  AnchorMax = 4,
  AnchorMin = 8,
  LocalEulerAngles = 16,
  LocalScale = 32,
  Pivot = 64,
  All = -1,
};

constexpr bool HasRectFlag(RectFlag set, RectFlag flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

constexpr RectFlag WithoutRectFlag(RectFlag set, RectFlag flag) {
  return static_cast<RectFlag>(static_cast<std::int32_t>(set) & ~static_cast<std::int32_t>(flag));
}

}  // namespace vs

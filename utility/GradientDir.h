#pragma once

#include <cstdint>

namespace util {

// The direction a gradient runs in. Whole-mesh gradients run vertically or horizontally only.
enum class GradientDir : int32_t {
  Vertical = 0,
  Horizontal = 1,
  DiagonalLeftToRight = 2,
  DiagonalRightToLeft = 3,
};

}  // namespace util

#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/Transform.h"

namespace util {

// Lines up a selection of objects by their world positions, or spreads them evenly between
// the outermost two.
class SkerrowAlignUtility {
 public:
  enum class AlignHorizontal : int32_t { Left = 0, Center = 1, Right = 2, Average = 3 };
  enum class AlignVertical : int32_t { Top = 0, Center = 1, Bottom = 2, Average = 3 };

  // Changes only the world x. Average needs at least two elements (ArgumentError otherwise,
  // nothing moved); a null element raises NullReferenceError before anything moves.
  static void SetHorizontalAlign(std::span<engine::Transform* const> elements,
                                 AlignHorizontal alignHorizontal);
  // The same on the world y.
  static void SetVerticalAlign(std::span<engine::Transform* const> elements,
                               AlignVertical alignVertical);
};

}  // namespace util

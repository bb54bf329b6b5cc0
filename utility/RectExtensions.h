#pragma once

#include <cstdint>

#include "utility/AnchorPresets.h"
#include "utility/PivotPresets.h"

namespace engine {
class RectTransform;
}

namespace util {

// Anchor and pivot presets on a UI layout rectangle.
class RectExtensions {
 public:
  // The preset whose anchors match the rectangle's within the vector tolerance; `UnKnown` when
  // none does. `BottomStretch` is never returned.
  static AnchorPresets GetAnchorPresets(const engine::RectTransform& source);
  // Moves the anchored position by the offsets, then sets the preset's anchors. Presets
  // without anchors (`BottomStretch`, `UnKnown`, unknown values) only move. Pivot and size
  // are kept.
  static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int32_t offsetX = 0,
                        int32_t offsetY = 0);
  // Sets the preset's pivot; unknown values do nothing.
  static void SetPivot(engine::RectTransform& source, PivotPresets preset);
};

}  // namespace util

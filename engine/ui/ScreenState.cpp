/*
 * Keeps a screen's size, density and optional safe area consistent: setters check their input
 * before storing anything, so a throw leaves the old state intact.
 */
#include "engine/ui/ScreenState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

void ScreenState::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw ArgumentError("a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is not possible");
  }
  width_ = width;
  height_ = height;
  // Clipping is permanent: a 540 x 960 area cut to 300 x 600 stays that size when the screen grows
  // again. If nothing of the area is left, the flag is dropped and safeArea() reports the full
  // screen.
  if (safeAreaSet_) {
    const Rect clipped = Clipped(safeArea_);
    if (clipped.width > 0.0f && clipped.height > 0.0f) {
      safeArea_ = clipped;
    } else {
      safeAreaSet_ = false;
    }
  }
}

Rect ScreenState::safeArea() const {
  if (!safeAreaSet_) return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
  return safeArea_;
}

void ScreenState::SetSafeArea(const Rect& area) {
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height)) {
    throw ArgumentError("a safe area needs finite numbers");
  }
  const Rect clipped = Clipped(area);
  if (clipped.width <= 0.0f || clipped.height <= 0.0f) {
    throw ArgumentError("the safe area lies outside the screen or is empty");
  }
  safeArea_ = clipped;
  safeAreaSet_ = true;
}

void ScreenState::SetDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0.0f) throw ArgumentError("a screen density must be positive");
  dpi_ = dpi;
}

ScreenOrientation ScreenState::orientation() const {
  return width_ > height_ ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

// The upper edges are raised to the lower ones, so an area off the screen gets size zero, not a
// negative one. On a 540 wide screen, x from 600 to 700 gives xMin 600, xMax 600 and width 0.
Rect ScreenState::Clipped(const Rect& area) const {
  const float xMin = std::max(area.xMin(), 0.0f);
  const float yMin = std::max(area.yMin(), 0.0f);
  const float xMax = std::min(area.xMax(), static_cast<float>(width_));
  const float yMax = std::min(area.yMax(), static_cast<float>(height_));
  return Rect::MinMaxRect(xMin, yMin, std::max(xMax, xMin), std::max(yMax, yMin));
}

}  // namespace engine

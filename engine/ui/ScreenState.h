#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The screen a World draws to: its size in pixels, the safe area (the part no notch or rounded
// corner covers, in pixels from the lower left) and the pixel density. Headless it is
// 540 x 960 unless set.
class ScreenState {
 public:
  static constexpr int kHeadlessWidth = 540;
  static constexpr int kHeadlessHeight = 960;
  static constexpr float kDefaultDpi = 160.0f;

  int width() const { return width_; }
  int height() const { return height_; }
  // ArgumentError unless both are positive. A safe area that was never set follows the size;
  // one that was set is clipped to the new size.
  void SetResolution(int width, int height);
  Rect safeArea() const;
  // ArgumentError for a non-finite area, or one that is empty after clipping to the screen.
  void SetSafeArea(const Rect& area);
  void ResetSafeArea() { safeAreaSet_ = false; }
  float dpi() const { return dpi_; }
  // ArgumentError unless positive and finite.
  void SetDpi(float dpi);
  // Landscape when wider than high.
  ScreenOrientation orientation() const;

 private:
  Rect Clipped(const Rect& area) const;

  int width_ = kHeadlessWidth;
  int height_ = kHeadlessHeight;
  bool safeAreaSet_ = false;
  Rect safeArea_;
  float dpi_ = kDefaultDpi;
};

}  // namespace engine

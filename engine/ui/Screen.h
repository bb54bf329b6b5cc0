#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/ScreenState.h"

namespace engine {

// The current World's screen (see ScreenState); InvalidOperationError without a World.
class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static Rect safeArea();
  static void SetSafeArea(const Rect& area);
  static float dpi();
  static ScreenOrientation orientation();
};

}  // namespace engine

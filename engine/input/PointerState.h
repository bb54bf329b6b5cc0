#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One pointer (the mouse, a finger, a scripted pointer) in this frame, in screen pixels with
// the origin at the bottom left.
struct PointerState {
  int id = 0;
  Vector2 position;
  // Where the primary button went down, or the finger touched.
  Vector2 pressPosition;
  // Moved since the last frame.
  Vector2 delta;
  // Scrolled this frame.
  Vector2 scroll;
  // The primary button is down (the finger touches).
  bool held = false;
  // Went down this frame.
  bool pressed = false;
  // Went up this frame.
  bool released = false;
};

}  // namespace engine

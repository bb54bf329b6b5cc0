#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// The mouse's pointer id; touches and scripted pointers use 0 and up.
inline constexpr int kMousePointerId = -1;

// One raw change of the input devices, as the window (or a script) reports it. Positions are
// screen pixels with the origin at the bottom left.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 scroll;
  KeyCode key = KeyCode::None;
};

}  // namespace engine

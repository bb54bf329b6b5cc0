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

  InputEvent() = default;
  InputEvent(Kind kind_, int pointerId_, Vector2 position_, Vector2 scroll_ = {},
             KeyCode key_ = KeyCode::None)
      : kind(kind_), pointerId(pointerId_), position(position_), scroll(scroll_), key(key_) {}

  Kind kind = Kind::PointerMove;
  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 scroll;
  KeyCode key = KeyCode::None;

  // The mouse's wheel over `position`.
  static InputEvent Scrolled(Vector2 position, Vector2 scroll) {
    return {Kind::Scroll, kMousePointerId, position, scroll};
  }
  static InputEvent Key(Kind kind, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
  }
};

}  // namespace engine

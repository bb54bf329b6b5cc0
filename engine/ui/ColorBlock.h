#pragma once

#include "engine/math/Color.h"

namespace engine {

// The look a selectable control is in, most important first when several hold.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// What a selectable control does with its target graphic as its state changes.
enum class SelectableTransition { None, ColorTint };

// The target graphic's tint per state, times the multiplier.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  Color For(SelectionState state) const;
};

}  // namespace engine

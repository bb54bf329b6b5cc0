/*
 * Picks the tint for a control's state and applies the shared multiplier; starting from
 * normalColor also covers a state value that no case matches.
 */
#include "engine/ui/ColorBlock.h"

namespace engine {

Color ColorBlock::For(SelectionState state) const {
  Color tint = normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = pressedColor;
      break;
    case SelectionState::Selected:
      tint = selectedColor;
      break;
    case SelectionState::Disabled:
      tint = disabledColor;
      break;
  }
  return tint * colorMultiplier;
}

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

// How the arrow keys leave a selectable control.
enum class NavigationMode : std::int32_t {
  None = 0,
  Horizontal = 1,  // left and right, to the nearest control that way
  Vertical = 2,    // up and down, likewise
  Automatic = 3,   // all four directions
  Explicit = 4,    // to the controls named below
};

// A selectable control's navigation setting; the defaults are automatic with no targets.
struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;

  static Navigation defaultNavigation() { return {}; }
};

}  // namespace engine

#pragma once

#include "engine/math/Color.h"

namespace util {

// The colours of one look of a button: its shadow and the two gradient colours.
struct PaletteSet {
  engine::Color shadowColor;
  engine::Color color1;
  engine::Color color2;
};

}  // namespace util

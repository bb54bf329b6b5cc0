#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vs {

// Vectors as text: "(x, y, z)" with three decimals and "." as decimal point.
class VectorConvert {
 public:
  static std::string Vector3ToString(engine::Vector3 v);
  // The three-number form with z = 0.
  static std::string Vector2ToString(engine::Vector2 v);
  // Reads "(x, y, z)" or "x,y,z" (spaces around the numbers allowed; parts after the needed
  // ones are ignored). ArgumentError for text that does not hold enough numbers.
  static engine::Vector3 StringToVector3(std::string_view s);
  static engine::Vector2 StringToVector2(std::string_view s);
};

}  // namespace vs

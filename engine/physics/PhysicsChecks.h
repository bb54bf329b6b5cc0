#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine::physics {

// Each raises ArgumentOutOfRangeError naming `what` when the value does not fit.
float CheckedPositive(float value, std::string_view what);
float CheckedNotNegative(float value, std::string_view what);
Vector3 CheckedFinite(Vector3 value, std::string_view what);
Vector3 CheckedPositive(Vector3 value, std::string_view what);

}  // namespace engine::physics

/*
 * Overwrites one coordinate of a virtual camera's raw position with a set value and leaves the
 * other two alone. The time step is ignored, so the lock applies at once, without easing.
 */
#include "engine/camera/CameraAxisLock.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

void CameraAxisLock::SetAxis(Axis axis) {
  // An enum can hold a value outside its enumerators after a cast; such a value would match no
  // case in PostPosition.
  if (axis != Axis::X && axis != Axis::Y && axis != Axis::Z) {
    throw ArgumentOutOfRangeError("CameraAxisLock axis must be X, Y or Z");
  }
  axis_ = axis;
}

void CameraAxisLock::SetValue(float value) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError("CameraAxisLock value must be finite");
  value_ = value;
}

void CameraAxisLock::PostPosition(VirtualCamera& /*camera*/, Vector3& rawPosition,
                                  float /*deltaTime*/) {
  switch (axis_) {
    case Axis::X:
      rawPosition.x = value_;
      break;
    case Axis::Y:
      rawPosition.y = value_;
      break;
    case Axis::Z:
      rawPosition.z = value_;
      break;
  }
}

}  // namespace engine

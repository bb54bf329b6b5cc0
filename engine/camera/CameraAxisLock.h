#pragma once

#include "engine/camera/VirtualCameraExtension.h"
#include "engine/physics/Axis.h"

namespace engine {

// Pins one axis of its virtual camera's raw position to a fixed value, every frame.
class CameraAxisLock : public VirtualCameraExtension {
 public:
  Axis axis() const { return axis_; }
  void SetAxis(Axis axis);
  float value() const { return value_; }
  // Finite, else ArgumentOutOfRangeError.
  void SetValue(float value);

  void PostPosition(VirtualCamera& camera, Vector3& rawPosition, float deltaTime) override;

 private:
  Axis axis_ = Axis::X;
  float value_ = 0.0f;
};

}  // namespace engine

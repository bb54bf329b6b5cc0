#pragma once

#include "engine/camera/VirtualCameraExtension.h"

namespace game {

// Pins its virtual camera's sideways position: after the camera has placed itself each frame,
// the x of the raw position becomes m_XPosition. The aim and the other axes are left alone.
class CameraLock : public engine::VirtualCameraExtension {
 public:
  float m_XPosition() const { return xPosition_; }
  // Finite, else ArgumentOutOfRangeError; content with another value fails to load.
  void SetXPosition(float x);

  void PostPosition(engine::VirtualCamera& camera, engine::Vector3& rawPosition,
                    float deltaTime) override;

 private:
  float xPosition_ = 0.0f;
};

}  // namespace game

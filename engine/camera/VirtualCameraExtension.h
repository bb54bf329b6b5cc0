#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

// A stage of the virtual camera on the same object. After the camera has placed itself for a
// frame (follow, offset, damping), each enabled extension in component order may rewrite the
// raw position before the camera aims.
class VirtualCameraExtension : public Component {
 public:
  virtual void PostPosition(VirtualCamera& camera, Vector3& rawPosition, float deltaTime) = 0;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine

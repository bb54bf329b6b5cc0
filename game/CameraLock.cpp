/*
 * Stores a checked x and writes it over a camera's raw position.
 */
#include "game/CameraLock.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace game {

void CameraLock::SetXPosition(float x) {
  // Tested before the store, so a throw keeps the previous value.
  if (!std::isfinite(x)) {
    throw engine::ArgumentOutOfRangeError("CameraLock m_XPosition must be finite");
  }
  xPosition_ = x;
}

void CameraLock::PostPosition(engine::VirtualCamera& /*camera*/, engine::Vector3& rawPosition,
                              float /*deltaTime*/) {
  rawPosition.x = xPosition_;
}

}  // namespace game

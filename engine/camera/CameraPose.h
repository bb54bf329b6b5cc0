#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where a camera stands and where it faces.
struct CameraPose {
  Vector3 position;
  Quaternion rotation;

  // Position along a straight line, rotation the shortest way; t in [0, 1].
  static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
    return {Vector3::Lerp(from.position, to.position, t),
            Quaternion::Slerp(from.rotation, to.rotation, t)};
  }
};

}  // namespace engine

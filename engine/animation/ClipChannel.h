#pragma once

#include <string>

#include "engine/animation/ClipProperty.h"
#include "engine/animation/Curve.h"

namespace engine {

// One animated property of a clip: the target by path of child names from the animated object
// ("" is the object itself, "Body/Arm" a grandchild), the property, and its curve over the
// clip's time.
struct ClipChannel {
  std::string path;
  ClipProperty property = ClipProperty::LocalPositionX;
  Curve curve;
};

}  // namespace engine

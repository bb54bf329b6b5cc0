#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// One named reference of a ReferenceLinker.
struct PairStruct {
  std::string key;
  engine::Ref<engine::SceneObject> value;
};

}  // namespace game

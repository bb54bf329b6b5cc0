#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "utility/SceneSingleton.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// The game's three virtual cameras, one per stage of a match. Making one the main camera
// activates its object and deactivates the others; the camera brain then blends to it.
class VCamList : public util::SceneSingleton<VCamList> {
 public:
  enum class Type { lobbyCam = 0, playCam = 1, endingCam = 2 };

  // Indexed by Type; an empty entry is skipped.
  std::vector<engine::Ref<engine::VirtualCamera>> Cam;

  // Every camera follows the target and looks at it.
  void SetTarget(engine::Ref<engine::Transform> target);
  // Activates the camera at the type's index and deactivates every other one; a type past
  // the end of the list deactivates them all.
  void SetMainCam(Type type);
};

}  // namespace game

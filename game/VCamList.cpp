#include "game/VCamList.h"

#include <cstddef>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void VCamList::SetTarget(engine::Ref<engine::Transform> target) {
  for (const engine::Ref<engine::VirtualCamera>& entry : Cam) {
    engine::VirtualCamera* camera = entry.get();
    if (camera == nullptr) continue;
    camera->SetFollow(target);
    camera->SetLookAt(target);
  }
}

// By index, re-reading the list: a camera's activation hooks may change the list or end it.
void VCamList::SetMainCam(Type type) {
  const engine::Ref<VCamList> self(this);
  const auto main = static_cast<std::size_t>(type);
  for (std::size_t i = 0; self && i < Cam.size(); ++i) {
    engine::VirtualCamera* camera = Cam[i].get();
    if (camera == nullptr) continue;
    camera->sceneObject().SetActive(i == main);
  }
}

}  // namespace game

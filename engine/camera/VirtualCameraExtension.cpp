/*
 * Makes the camera on the same object read its extensions again whenever one of them is enabled or
 * disabled.
 */
#include "engine/camera/VirtualCameraExtension.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void VirtualCameraExtension::OnEnabled() {
  if (auto* camera = GetComponent<VirtualCamera>()) camera->RefreshExtensions();
}

void VirtualCameraExtension::OnDisabled() {
  if (auto* camera = GetComponent<VirtualCamera>()) camera->RefreshExtensions();
}

}  // namespace engine

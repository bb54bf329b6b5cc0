/*
 * Describes the virtual camera types to the registry under their "Engine." names, so that camera
 * settings can be read and set by name through the same getters and setters that C++ code uses.
 */
#include "engine/camera/RegisterCameraTypes.h"

#include "engine/camera/CameraAxisLock.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& r) {
  // isLive is given a getter alone, so it can be read by name but not set. The other properties go
  // through their setters, so a negative damping is refused here as well.
  r.Class<VirtualCamera>("Engine.VirtualCamera")
      .Base<Component>()
      .Property("priority", &VirtualCamera::priority, &VirtualCamera::SetPriority)
      .Property("follow", &VirtualCamera::follow, &VirtualCamera::SetFollow)
      .Property("lookAt", &VirtualCamera::lookAt, &VirtualCamera::SetLookAt)
      .Property("followOffset", &VirtualCamera::followOffset, &VirtualCamera::SetFollowOffset)
      .Property("trackedObjectOffset", &VirtualCamera::trackedObjectOffset,
                &VirtualCamera::SetTrackedObjectOffset)
      .Property("damping", &VirtualCamera::damping, &VirtualCamera::SetDamping)
      .Property("aimDamping", &VirtualCamera::aimDamping, &VirtualCamera::SetAimDamping)
      .Property("blendTime", &VirtualCamera::blendTime, &VirtualCamera::SetBlendTime)
      .Property("isLive", &VirtualCamera::isLive);
  r.Class<VirtualCameraExtension>("Engine.VirtualCameraExtension").Base<Component>();
  // Names its base, so a search by VirtualCameraExtension finds a CameraAxisLock too.
  r.Class<CameraAxisLock>("Engine.CameraAxisLock")
      .Base<VirtualCameraExtension>()
      .Property("axis", &CameraAxisLock::axis, &CameraAxisLock::SetAxis)
      .Property("value", &CameraAxisLock::value, &CameraAxisLock::SetValue);
}

}  // namespace engine

/*
 * Describes the camera list, the camera lock and two small test types to the type registry in one
 * pass. The camera enum is registered before the class it is nested in.
 */
#include "game/RegisterSceneTypes.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "framework/ResolveTargetAttribute.h"
#include "game/CameraLock.h"
#include "game/TestInstance.h"
#include "game/TestObj.h"
#include "game/VCamList.h"

namespace game {

void RegisterSceneTypes(engine::TypeRegistry& registry) {
  registry.Enum<VCamList::Type>("VandrelGames.VCamList.Type")
      .Entry("lobbyCam", VCamList::Type::lobbyCam)
      .Entry("playCam", VCamList::Type::playCam)
      .Entry("endingCam", VCamList::Type::endingCam);
  registry.Class<VCamList>("VandrelGames.VCamList")
      .Base<engine::Component>()
      .Field("Cam", &VCamList::Cam)
      .Method("SetTarget", &VCamList::SetTarget)
      .Method("SetMainCam", &VCamList::SetMainCam);
  // m_XPosition is a property, not a field, so a write by name goes through SetXPosition.
  registry.Class<CameraLock>("VandrelGames.CameraLock")
      .Base<engine::VirtualCameraExtension>()
      .Property("m_XPosition", &CameraLock::m_XPosition, &CameraLock::SetXPosition);
  registry.Class<TestObj>("VandrelGames.TestObj").Base<engine::Component>();
  // ClassMark applies to the type as a whole, where Mark applies to a member. TestInstance is
  // registered without a base.
  registry.Class<TestInstance>("VandrelGames.TestInstance")
      .ClassMark(fw::ResolveTargetAttribute(0))
      .Field("test", &TestInstance::test);
}

}  // namespace game

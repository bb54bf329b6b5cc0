/*
 * Describes the engine's types to the registry under their full names, with the accessors and
 * methods that make them reachable by name. RegisterEngineTypes lets only the first call for a
 * registry through, registers the mark types, then the core objects and values, and then passes
 * the same registry to each subsystem's own function.
 */
#include "engine/registry/RegisterEngineTypes.h"

#include "engine/ads/RegisterAdsTypes.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/localization/RegisterLocalizationTypes.h"
#include "engine/net/RegisterNetTypes.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/prefs/RegisterPrefsTypes.h"
#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/AsyncLoad.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RegisterTweenTypes.h"
#include "engine/ui/RegisterControlTypes.h"
#include "engine/ui/RegisterUiTypes.h"

namespace engine {
namespace {

// Bases are registered ahead of the classes derived from them: Object, then SceneObject and
// Component, then Transform. A member may still name a type that comes later, as Component's
// transform does; that type is a placeholder of kind Unknown until its own registration.
void RegisterObjects(TypeRegistry& registry) {
  registry.Class<Object>("Engine.Object")
      .Property("name", &Object::name, &Object::SetName)
      .Method("GetInstanceID", &Object::GetInstanceID);

  // The properties activeSelf and active share a getter, but only active has a setter, so writing
  // activeSelf throws NotSupportedError. SetActive carries the mark that lets content bind it to
  // events; CompareTag does not.
  registry.Class<SceneObject>("Engine.SceneObject")
      .Base<Object>()
      .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
      .Property("activeSelf", &SceneObject::activeSelf)
      .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
      .Property("active", &SceneObject::activeSelf, &SceneObject::SetActive)
      .Method("SetActive", &SceneObject::SetActive)
      .Mark(EventHandlerMark{})
      .Method("CompareTag", &SceneObject::CompareTag);

  // The sceneObject and transform properties go through lambdas returning a reference, and without
  // a setter they can be read but not replaced.
  registry.Class<Component>("Engine.Component")
      .Base<Object>()
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
      .Property("sceneObject", [](Component& c) -> SceneObject& { return c.sceneObject(); })
      .Property("transform", [](Component& c) -> Transform& { return c.transform(); });

  // Neither sibling method carries an EventHandlerMark, so event lists filled from content cannot
  // bind them.
  registry.Class<Transform>("Engine.Transform")
      .Base<Component>()
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("childCount", &Transform::childCount)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex);

  // Adds no members of its own, but gives data assets a registered base that IsA and UpcastTo can
  // find.
  registry.Class<DataAsset>("Engine.DataAsset").Base<Object>();

  // Has no registered base, so lookups by name end at this type. Only allowSceneActivation can be
  // written.
  registry.Class<AsyncLoad>("Engine.AsyncLoad")
      .Property("sceneName", &AsyncLoad::sceneName)
      .Property("progress", &AsyncLoad::progress)
      .Property("isDone", &AsyncLoad::isDone)
      .Property("failed", &AsyncLoad::failed)
      .Property("allowSceneActivation", &AsyncLoad::allowSceneActivation,
                &AsyncLoad::SetAllowSceneActivation);
}

// DateTimeKind comes before DateTime, whose kind property uses it. Both DateTime properties lack a
// setter, so a DateTime can be read by name but not changed that way.
void RegisterValues(TypeRegistry& registry) {
  registry.Enum<DateTimeKind>("Engine.DateTimeKind")
      .Entry("Unspecified", DateTimeKind::Unspecified)
      .Entry("Utc", DateTimeKind::Utc)
      .Entry("Local", DateTimeKind::Local);
  registry.Struct<DateTime>("Engine.DateTime")
      .Property("ticks", &DateTime::ticks)
      .Property("kind", &DateTime::kind);
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
  if (!registry.BeginModule("Engine")) return;
  // Mark comes first because EventHandlerMark names it as its base, and both precede
  // RegisterObjects, which attaches an EventHandlerMark to SetActive.
  registry.Class<Mark>("Engine.Mark");
  registry.Class<EventHandlerMark>("Engine.EventHandlerMark").Base<Mark>();
  RegisterObjects(registry);
  RegisterValues(registry);
  // The subsystems run after the core objects and values, so those types are already registered
  // rather than placeholders by then.
  RegisterPhysicsTypes(registry);
  RegisterCameraTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterLocalizationTypes(registry);
  RegisterControlTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterParticleTypes(registry);
  RegisterTweenTypes(registry);
  RegisterPrefsTypes(registry);
  RegisterNetTypes(registry);
  RegisterAdsTypes(registry);
}

}  // namespace engine

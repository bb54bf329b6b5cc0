#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewController.h"

namespace vs {

namespace {

// The component of the registered type `typeName` on `object`, or nullptr.
engine::Component* ComponentByTypeName(const engine::SceneObject& object,
                                       const std::string& typeName) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::TypeInfo* wanted = registry.Find(typeName);
  if (wanted == nullptr) return nullptr;
  for (const auto& component : object.components()) {
    const engine::TypeInfo* type = registry.TypeOf(*component);
    if (type != nullptr && type->IsA(wanted)) return component.get();
  }
  return nullptr;
}

}  // namespace

engine::Selectable* ViewController::FirstSelectedOf(const ViewPage& vp) {
  const ViewElementNavigationTarget& setting = vp._firstSelectSetting;
  if (setting.viewPageItemId.empty()) {
    for (const ViewPageItem& item : vp.viewPageItems) {
      const ViewElement* element = item.runtimeViewElement.get();
      if (element == nullptr) continue;
      if (auto* found = element->GetComponentInChildren<engine::Selectable>()) return found;
    }
    return nullptr;
  }
  const ViewPageItem* target = nullptr;
  for (const ViewPageItem& item : vp.viewPageItems) {
    if (item.Id != setting.viewPageItemId) continue;
    if (target != nullptr) return nullptr;  // the id has to be unique
    target = &item;
  }
  const ViewElement* element = target != nullptr ? target->runtimeViewElement.get() : nullptr;
  if (element == nullptr) return nullptr;
  engine::Transform* at = setting.targetTransformPath.empty()
                              ? &element->transform()
                              : element->transform().Find(setting.targetTransformPath);
  if (at == nullptr) return nullptr;
  return dynamic_cast<engine::Selectable*>(
      ComponentByTypeName(at->sceneObject(), setting.targetComponentType));
}

void ViewController::MoveFocusTo(const ViewPage& vp) {
  if (!vp.IsNavigation) return;
  engine::Selectable* first = FirstSelectedOf(vp);
  engine::World* world = engine::World::Current();
  if (first == nullptr || world == nullptr) return;
  engine::EventSystem::Of(*world).SetSelected(&first->sceneObject());
}

}  // namespace vs

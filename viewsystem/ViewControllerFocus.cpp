/*
 * Picks the control that takes input focus for a page and selects it in the current world's event
 * system. Showing an overlay runs this after its items are placed; leaving one runs it for the
 * current full page, so focus can return there. The search reads runtime elements, so these must
 * be assigned beforehand.
 */
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ComponentLookup.h"
#include "viewsystem/ViewController.h"

namespace vs {

engine::Selectable* ViewController::FirstSelectedOf(const ViewPage& vp) {
  const ViewElementNavigationTarget& setting = vp._firstSelectSetting;
  // Without an item id, list order decides: if item 0 has no element and item 1 holds a
  // Selectable, item 1 supplies it.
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
  // The scene object's type names no component: no control.
  if (setting.targetComponentType.find(SceneObjectTypeName) != std::string::npos) return nullptr;
  // A component of another type gives nullptr too; a configured target never falls back to the
  // search above.
  return dynamic_cast<engine::Selectable*>(
      ViewSystemUtilitys::GetComponent(*at, setting.targetComponentType));
}

void ViewController::MoveFocusTo(const ViewPage& vp) {
  if (!vp.IsNavigation) return;
  engine::Selectable* first = FirstSelectedOf(vp);
  engine::World* world = engine::World::Current();
  // Finding no control leaves the earlier selection in place.
  if (first == nullptr || world == nullptr) return;
  engine::EventSystem::Of(*world).SetSelected(&first->sceneObject());
}

}  // namespace vs

/*
 * Ties a placement on a page or state to its template object, and picks the layout that fits the
 * breakpoints in force. The template is held as a scene object, and its ViewElement is looked up
 * on each call.
 */
#include "viewsystem/ViewPageItem.h"

#include "engine/core/Random.h"
#include "viewsystem/ViewElement.h"

namespace vs {

ViewPageItem::ViewPageItem() : Id(GenerateId()) {}

ViewPageItem::ViewPageItem(ViewElement* viewElement) : Id(GenerateId()) {
  SetViewElement(viewElement);
}

ViewElement* ViewPageItem::viewElement() const {
  const engine::SceneObject* object = viewElementObject.get();
  return object != nullptr ? object->GetComponent<ViewElement>() : nullptr;
}

void ViewPageItem::SetViewElement(ViewElement* element) {
  viewElementObject = element != nullptr ? &element->sceneObject() : nullptr;
}

std::string ViewPageItem::displayName() const {
  if (!name.empty()) return name;
  if (const engine::SceneObject* object = viewElementObject.get()) return object->name();
  return std::string(kNotSetName);
}

const ViewElementTransform& ViewPageItem::GetCurrentViewElementTransform(
    const BreakPointsStatus* currentBreakPoints) const {
  if (currentBreakPoints == nullptr || breakPointViewElementTransforms.empty()) {
    return defaultTransformDatas;
  }
  // List order is the priority: with two listed breakpoints both on, the earlier entry wins.
  for (const BreakPointViewElementTransform& entry : breakPointViewElementTransforms) {
    const auto found = currentBreakPoints->find(entry.breakPointName);
    if (found != currentBreakPoints->end() && found->second) return entry.transformData;
  }
  return defaultTransformDatas;
}

std::string ViewPageItem::GenerateId() {
  // Eight hexadecimal digits carry 32 bits, so equal ids are unlikely but not ruled out.
  return engine::Random::NewGuid().ToString().substr(0, 8);
}

}  // namespace vs

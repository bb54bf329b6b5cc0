/*
 * Works out an object's layout sizes by scanning its components, and hands rebuild requests to the
 * current World's UiSystem, which holds the queues and runs the passes. Nothing is stored here, so
 * sizes are worked out afresh on each call. The rebuild calls need a World; the two queries read
 * only the object's components.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiLayout::MarkForRebuild(RectTransform& rect) {
  UiSystem::Get().MarkForRebuild(rect);
}

void UiLayout::RebuildNow(RectTransform& rect) {
  UiSystem::Get().RebuildNow(rect);
}

LayoutSizes UiLayout::GetSizes(const SceneObject& object, RectAxis axis) {
  LayoutSizes sizes;
  // -1 stands for "not set", so a LayoutElement value of 0 still overrides. If other elements
  // prefer 80 and 120 and a LayoutElement prefers 50, the result is 50; with a final min of 70 it
  // is raised to 70.
  LayoutSizes set{-1.0f, -1.0f, -1.0f};
  for (const auto& component : object.components()) {
    auto* element = dynamic_cast<ILayoutElement*>(component.get());
    if (element == nullptr || !component->enabled()) continue;
    const LayoutSizes own = element->GetLayoutSizes(axis);
    if (dynamic_cast<LayoutElement*>(component.get()) != nullptr) {
      set = {std::max(set.min, own.min), std::max(set.preferred, own.preferred),
             std::max(set.flexible, own.flexible)};
      continue;
    }
    sizes = {std::max(sizes.min, own.min), std::max(sizes.preferred, own.preferred),
             std::max(sizes.flexible, own.flexible)};
  }
  if (set.min >= 0.0f) sizes.min = set.min;
  if (set.preferred >= 0.0f) sizes.preferred = set.preferred;
  if (set.flexible >= 0.0f) sizes.flexible = set.flexible;
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

bool UiLayout::IgnoresLayout(const SceneObject& object) {
  for (const auto& component : object.components()) {
    auto* element = dynamic_cast<LayoutElement*>(component.get());
    if (element != nullptr && element->enabled() && element->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine

/*
 * Holds one group's fade and input flags and tells the subtree when one of them changes. Each
 * setter stores a value only when it differs and then calls Announce, which takes a snapshot of
 * the listeners below the group and calls those still active. No combined value is kept here, so a
 * listener has to work out the nested result for itself.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ICanvasGroupListener.h"

namespace engine {

namespace {

void CollectListeners(const SceneObject& object, std::vector<Ref<Component>>& out) {
  for (const auto& component : object.components()) {
    if (dynamic_cast<ICanvasGroupListener*>(component.get()) != nullptr) {
      out.emplace_back(component.get());
    }
  }
  for (const auto& child : object.children()) CollectListeners(*child, out);
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // std::clamp passes NaN through, and NaN equals nothing, so it would be stored and then
  // announced again on every call.
  if (std::isnan(alpha)) throw ArgumentError("a group alpha is not a number");
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  if (clamped == alpha_) return;
  alpha_ = clamped;
  Announce();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  Announce();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  Announce();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  Announce();
}

void CanvasGroup::Announce() {
  if (!attached() || World::Current() == nullptr) return;
  std::vector<Ref<Component>> nested;
  std::vector<Ref<Component>>& listeners = announcing_ ? nested : listeners_;
  const bool outermost = !announcing_;
  listeners.clear();
  CollectListeners(sceneObject(), listeners);
  // The scope keeps this group alive (and its list) even if a listener destroys it.
  World::HookScope scope(World::Get());
  announcing_ = true;
  for (const Ref<Component>& listener : listeners) {
    Component* component = listener.get();
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    Lifecycle::Guarded(*component, [&] {
      dynamic_cast<ICanvasGroupListener&>(*component).OnCanvasGroupChanged();
    });
  }
  // A nested announcement leaves the flag set; otherwise a further one would refill listeners_
  // while the outer loop is still walking it.
  if (outermost) announcing_ = false;
}

}  // namespace engine

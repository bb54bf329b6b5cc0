/*
 * Folds the groups around an object into one alpha and two flags. Of climbs from the object
 * itself, while Entering extends a state already known for the parent by one object, which spares
 * a top-down traversal the climb.
 */
#include "engine/ui/CanvasGroupState.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Folds the object's enabled groups into `state`; true when one of them ignores its parents.
bool Fold(const SceneObject& object, CanvasGroupState& state) {
  bool stop = false;
  for (const auto& component : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    if (group == nullptr || !group->enabled()) continue;
    state.alpha *= group->alpha();
    state.interactable = state.interactable && group->interactable();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    // The flag only ends the climb: the object's other groups still count, so two at alpha 0.5
    // give 0.25.
    stop = stop || group->ignoreParentGroups();
  }
  return stop;
}

}  // namespace

CanvasGroupState CanvasGroupState::Of(const SceneObject& object) {
  CanvasGroupState state;
  for (const SceneObject* at = &object; at != nullptr; at = at->parentObject()) {
    if (Fold(*at, state)) break;
  }
  return state;
}

CanvasGroupState CanvasGroupState::Entering(const SceneObject& object) const {
  CanvasGroupState own;
  // Returning own alone drops the inherited values, just as Of stops climbing here.
  if (Fold(object, own)) return own;
  return {alpha * own.alpha, interactable && own.interactable,
          blocksRaycasts && own.blocksRaycasts};
}

}  // namespace engine

#pragma once

#include <cstddef>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroupState.h"

namespace engine {

// Visits the objects of one sort group depth-first, in hierarchy order, with the group state
// each is under: `visit(SceneObject&, const CanvasGroupState&)` returns whether to go into the
// object's children. Inactive objects and nested layers that sort on their own are skipped.
// Children are walked by index, so a visit that adds, moves or removes objects never leaves
// the walk on a stale position.
template <class Visit>
void WalkObject(SceneObject& object, const CanvasGroupState& above, bool groupRoot, Visit& visit) {
  if (!object.activeSelf()) return;
  if (!groupRoot) {
    if (const Canvas* canvas = Canvas::On(object); canvas != nullptr && canvas->isSortGroup()) {
      return;
    }
  }
  const CanvasGroupState state = above.Entering(object);
  if (!visit(object, state)) return;
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    WalkObject(*object.children()[i], state, false, visit);
  }
}

template <class Visit>
void WalkSortGroup(Canvas& group, Visit&& visit) {
  SceneObject& root = group.sceneObject();
  const SceneObject* up = root.parentObject();
  const CanvasGroupState above = up != nullptr ? CanvasGroupState::Of(*up) : CanvasGroupState();
  WalkObject(root, above, true, visit);
}

}  // namespace engine

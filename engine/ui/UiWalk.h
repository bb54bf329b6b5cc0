#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroupState.h"

namespace engine {

// Visits the objects of one sort group depth-first, in hierarchy order, with the group state
// each is under: `visit(SceneObject&, const CanvasGroupState&)` returns whether to go into the
// object's children. Inactive objects and nested layers that sort on their own are skipped.
// A visit may add, move or remove objects: the walk goes on with the sibling that followed.
// Where the walk goes on after visiting `current` at `index`: the next position when the list
// kept its shape, else where `next` went (the end when it went too).
inline std::size_t NextChildIndex(const std::vector<std::unique_ptr<SceneObject>>& children,
                                  std::size_t index, const SceneObject* current,
                                  const SceneObject* next) {
  if (index < children.size() && children[index].get() == current) return index + 1;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].get() == next) return i;
  }
  return children.size();
}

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
  // Read the list afresh each time: it closes the holes that removals leave.
  std::size_t i = 0;
  while (i < object.children().size()) {
    const auto& children = object.children();
    SceneObject* current = children[i].get();
    const SceneObject* next = i + 1 < children.size() ? children[i + 1].get() : nullptr;
    WalkObject(*current, state, false, visit);
    i = NextChildIndex(object.children(), i, current, next);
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

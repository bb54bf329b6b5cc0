#pragma once

#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;
class SceneObject;

// The layout system's entry points. A layout is rebuilt in the layout phase of the frame after
// it was marked; RebuildNow runs it at once. Layout groups, their children and graphics whose
// preferred size changed mark themselves; reordering siblings does not, so mark after it.
class UiLayout {
 public:
  // Marks the outermost layout controller around `rect` (or `rect` itself) for rebuild.
  static void MarkForRebuild(RectTransform& rect);
  // The horizontal, then the vertical pass over `rect`'s subtree, parents first.
  static void RebuildNow(RectTransform& rect);
  // An object's sizes on one axis: the largest of its enabled layout elements', with a
  // LayoutElement's set values taking precedence. Preferred is never below min.
  static LayoutSizes GetSizes(const SceneObject& object, RectAxis axis);
  // Whether a LayoutElement on the object asks to be left out of its parent's layout.
  static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

class Graphic;
class RectTransform;
class SceneObject;

// A drawing layer. A layer with no enabled layer above it is a root: it covers the screen, its
// rectangle sized to the screen in units of its scaler (1080 x 1920 reference units by default)
// and placed so that world x and y are screen pixels (origin at the lower left). A nested layer
// draws inside its parent's order unless it overrides sorting; then it sorts among the roots
// by its own sortingOrder. Layers draw by sorting order, then hierarchy order (a later layer
// draws on top). Each layer keeps the registry of its pointer targets.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool override);
  // The order it sorts by: its own as a root or when overriding, else its parent layer's.
  int sortingOrder() const;
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A root, or a nested layer that overrides sorting: it draws as a group of its own.
  bool isSortGroup() const;
  bool isRootCanvas() const;
  // The top-level layer above (this one when it is a root).
  Canvas& rootCanvas();
  // Screen pixels per unit (the root's).
  float scaleFactor();
  CanvasScaler& scaler() { return scaler_; }
  const CanvasScaler& scaler() const { return scaler_; }

  // NullReferenceError when the object has no layout rectangle.
  RectTransform& rectTransform() const;

  // The first enabled layer on `object` itself, or nullptr.
  static Canvas* On(const SceneObject& object);
  // The nearest enabled layer of `object` or an ancestor, or nullptr.
  static Canvas* NearestOf(const SceneObject& object);
  // The top-level layer above a component, or nullptr.
  static Canvas* RootCanvasOf(const Component& component);

  // The pointer-target registry: graphics whose nearest layer this is, while they are enabled.
  // A graphic taken out is not hit until it registers again (by enabling or a parent change).
  void RegisterPointerTarget(Graphic& graphic);
  void UnregisterPointerTarget(Graphic& graphic);
  // The registered graphics that are alive, in registration order.
  std::vector<Graphic*> pointerTargets() const;

  // Sizes and places a root layer for a screen of that many pixels (the UI system does it each
  // layout phase and on enabling); a nested layer is left alone.
  void FitToScreen(Vector2 screenSize);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RegisterBelow();

  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  CanvasScaler scaler_;
  std::vector<Ref<Graphic>> targets_;
};

}  // namespace engine

#pragma once

namespace engine {

class SceneObject;

// What the group-alpha components above an object add up to: alphas multiply, the flags hold
// only when every group holds them; a group that ignores its parents starts afresh.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The state inside `object` (its own groups included).
  static CanvasGroupState Of(const SceneObject& object);
  // The state one level down, after the object's own enabled groups.
  CanvasGroupState Entering(const SceneObject& object) const;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

// Group alpha: fades, disables or lets the pointer through a whole subtree. The effective
// values multiply (alpha) or combine with "and" (interactable, blocksRaycasts) through nested
// groups, up to one that ignores its parents. Changes are announced to the subtree's
// ICanvasGroupListener components.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; ArgumentError for a value that is not a number.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  void OnEnabled() override { Announce(); }
  void OnDisabled() override { Announce(); }

 private:
  // Tells the subtree's listeners; each may change or destroy anything.
  void Announce();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
  // Reused from change to change, so a fading group allocates nothing per frame; a change
  // announced from inside an announcement uses a list of its own.
  std::vector<Ref<Component>> listeners_;
  bool announcing_ = false;
};

}  // namespace engine

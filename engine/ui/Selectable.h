#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/ICanvasGroupListener.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiEventListeners.h"

namespace engine {

class Graphic;
class RectTransform;

// A control the pointer and the keyboard can reach: interactable (its own flag, and the
// groups above it), a navigation setting for the arrow keys, a colour tint of its target
// graphic per state, and the selection of the event system.
class Selectable : public Component,
                   public ICanvasGroupListener,
                   public IPointerEnterListener,
                   public IPointerExitListener,
                   public IPointerDownListener,
                   public IPointerUpListener,
                   public ISelectListener,
                   public IDeselectListener,
                   public INavigateListener {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every group above it (up to one that ignores its parents) interactable.
  virtual bool IsInteractable() const;

  const Navigation& navigation() const { return navigation_; }
  void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }

  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  // Makes this the event system's selected control.
  void Select();
  // The control the arrow keys lead to that way, following the navigation mode; nullptr
  // when there is none.
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  Selectable* FindSelectable(MoveDirection direction) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnCanvasGroupChanged() override { ApplyState(); }
  void OnPointerEnter(const PointerEventInfo& info) override;
  void OnPointerExit(const PointerEventInfo& info) override;
  void OnPointerDown(const PointerEventInfo& info) override;
  void OnPointerUp(const PointerEventInfo& info) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnNavigate(MoveDirection direction) override;

 protected:
  // The target graphic's tint for the current state.
  void ApplyState();
  // The centre of the control's rectangle in world space.
  Vector2 Centre() const;

 private:
  Selectable* FindAutomatic(Vector2 direction) const;

  bool interactable_ = true;
  Navigation navigation_;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine

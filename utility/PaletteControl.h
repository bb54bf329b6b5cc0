#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiEventListeners.h"
#include "utility/Gradient.h"
#include "utility/SelectablePalette.h"

namespace util {

// Colours a button by its palette: follows the control's interaction state and pushes the
// matching colours into its gradient, shadow image and shadow effect.
class PaletteControl : public engine::Component,
                       public engine::IPointerEnterListener,
                       public engine::IPointerExitListener,
                       public engine::IPointerDownListener,
                       public engine::IPointerUpListener,
                       public engine::ISelectListener,
                       public engine::IDeselectListener {
 public:
  enum class SelectionState : int32_t {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4,
  };

  engine::Ref<Gradient> gradient;
  engine::Ref<engine::Image> shadowImage;
  engine::Ref<engine::Shadow> shadowComponent;
  engine::Ref<SelectablePalette> palette;
  engine::Ref<engine::Selectable> selectable;

  // Stores the palette and applies the current state at once.
  void SetPalette(SelectablePalette* _palette);
  // Clears the pointer and selection flags without applying anything.
  void InstantClearState();
  // Each applies its look once, without storing the state.
  void ApplyToNormal();
  void ApplyToHighlighted();
  void ApplyToPressed();
  void ApplyToSelected();
  void ApplyToDisabled();

  // Disabled, Pressed, Selected, Highlighted, Normal: the first that holds.
  SelectionState currentSelectionState() const;
  SelectionState lastSelectionState() const { return lastSelectionState_; }
  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool hasSelection() const { return hasSelection_; }
  // Applies the colours of `state`; nothing without a palette.
  void OnSelectionStateChagne(SelectionState state);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrameStep() override;
  void OnPointerEnter(const engine::PointerEventInfo& info) override;
  void OnPointerExit(const engine::PointerEventInfo& info) override;
  void OnPointerDown(const engine::PointerEventInfo& info) override;
  void OnPointerUp(const engine::PointerEventInfo& info) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Apply(const PaletteSet& set) const;

  SelectionState lastSelectionState_ = SelectionState::Normal;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace util

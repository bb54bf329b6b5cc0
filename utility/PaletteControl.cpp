/*
 * Turns pointer events, selection and interactability into palette colours. The pointer and
 * selection handlers only set flags; OnFrameStep derives one state from them and pushes colours
 * when it differs from the state stored at the last change. SetPalette, OnEnabled and the ApplyTo
 * calls push colours directly and leave that stored state alone.
 */
#include "utility/PaletteControl.h"

namespace util {

// With a null palette the apply step returns early, so the colours already shown stay.
void PaletteControl::SetPalette(SelectablePalette* _palette) {
  palette = _palette;
  OnSelectionStateChagne(currentSelectionState());
}

void PaletteControl::InstantClearState() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
}

void PaletteControl::ApplyToNormal() {
  OnSelectionStateChagne(SelectionState::Normal);
}

void PaletteControl::ApplyToHighlighted() {
  OnSelectionStateChagne(SelectionState::Highlighted);
}

void PaletteControl::ApplyToPressed() {
  OnSelectionStateChagne(SelectionState::Pressed);
}

void PaletteControl::ApplyToSelected() {
  OnSelectionStateChagne(SelectionState::Selected);
}

void PaletteControl::ApplyToDisabled() {
  OnSelectionStateChagne(SelectionState::Disabled);
}

// Without a selectable the flags alone decide. Leaving the control does not clear the press flag,
// so pressing and then dragging off it still gives Pressed until the pointer is released.
PaletteControl::SelectionState PaletteControl::currentSelectionState() const {
  const engine::Selectable* control = selectable.get();
  if (control != nullptr && !control->IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void PaletteControl::OnSelectionStateChagne(SelectionState state) {
  const SelectablePalette* colours = palette.get();
  if (colours == nullptr) return;
  switch (state) {
    case SelectionState::Normal:
      return Apply(colours->GetNormalColor());
    case SelectionState::Highlighted:
    case SelectionState::Selected:
      return Apply(colours->GetHighlightedColor());
    case SelectionState::Pressed:
      return Apply(colours->GetPressedColor());
    case SelectionState::Disabled:
      return Apply(colours->GetDisabledColor());
  }
}

void PaletteControl::Apply(const PaletteSet& set) const {
  SelectablePalette::ChangeColor(set, shadowImage.get(), shadowComponent.get(), gradient.get());
}

void PaletteControl::OnCreated() {
  // A selectable assigned beforehand is kept; the lookup only fills an empty reference.
  if (!selectable) selectable = GetComponent<engine::Selectable>();
}

// Applies at once because OnFrameStep compares with the state stored before the control was
// disabled and does nothing when the two are equal.
void PaletteControl::OnEnabled() {
  isPointerDown_ = false;
  OnSelectionStateChagne(currentSelectionState());
}

void PaletteControl::OnDisabled() {
  InstantClearState();
}

void PaletteControl::OnFrameStep() {
  const SelectionState state = currentSelectionState();
  // Keeps a look forced from outside: after ApplyToPressed on an idle control both states are
  // Normal, so the pressed colours stay until the derived state changes.
  if (state == lastSelectionState_) return;
  lastSelectionState_ = state;
  OnSelectionStateChagne(state);
}

void PaletteControl::OnPointerEnter(const engine::PointerEventInfo& /*info*/) {
  isPointerInside_ = true;
}

void PaletteControl::OnPointerExit(const engine::PointerEventInfo& /*info*/) {
  isPointerInside_ = false;
}

void PaletteControl::OnPointerDown(const engine::PointerEventInfo& /*info*/) {
  isPointerDown_ = true;
}

void PaletteControl::OnPointerUp(const engine::PointerEventInfo& /*info*/) {
  isPointerDown_ = false;
}

void PaletteControl::OnSelect() {
  hasSelection_ = true;
}

void PaletteControl::OnDeselect() {
  hasSelection_ = false;
}

}  // namespace util

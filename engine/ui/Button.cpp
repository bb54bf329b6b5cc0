/*
 * Sends clicks and submits through one check, so both obey the same conditions.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventInfo&) {
  Press();
}

void Button::OnSubmit() {
  Press();
}

}  // namespace engine

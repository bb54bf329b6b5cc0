/*
 * Copies one text's string to another, comparing with the last copy each frame so that SetText
 * runs only on a change.
 */
#include "game/ui/UI_TextShadow.h"

namespace game {

void UI_TextShadow::OnStart() {
  selfText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  Mirror();
}

void UI_TextShadow::OnFrameStep() {
  const engine::Text* self = selfText.get();
  if (self != nullptr && self->text() != lastSeen_) Mirror();
}

void UI_TextShadow::Mirror() {
  engine::Text* self = selfText.get();
  if (self == nullptr) return;
  // Recorded even without a target; a target set later first receives the next change.
  lastSeen_ = self->text();
  if (engine::Text* target = shadowTarget.get()) target->SetText(lastSeen_);
}

}  // namespace game

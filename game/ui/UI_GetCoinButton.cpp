/*
 * Writes a coin amount into the label as plain digits, so 1500 reads "1500", and logs an error
 * when there is no label.
 */
#include "game/ui/UI_GetCoinButton.h"

#include <string>

#include "engine/log/Log.h"

namespace game {

void UI_GetCoinButton::SetCoinValue(std::int32_t value) {
  engine::Text* label = text.get();
  if (label == nullptr) {
    engine::Log::Error("UI_GetCoinButton has no text", this);
    return;
  }
  label->SetText(std::to_string(value));
}

}  // namespace game

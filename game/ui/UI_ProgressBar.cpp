/*
 * Writes a level, the level after it and a progress value into widgets looked up by name through
 * the linker. Without a linker each refresh logs an error and changes nothing; a widget that is
 * not found is skipped.
 */
#include "game/ui/UI_ProgressBar.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ReferenceLinker.h"

namespace game {

void UI_ProgressBar::RefreshUI(int level, float progress) {
  RefreshLevel(level);
  RefreshProgress(progress);
}

void UI_ProgressBar::RefreshLevel(int level) {
  ReferenceLinker* found = linker.get();
  if (found == nullptr) {
    engine::Log::Error("UI_ProgressBar has no linker", this);
    return;
  }
  if (engine::Text* current = found->Get<engine::Text>("CurrentText")) {
    current->SetText(std::to_string(level));
  }
  if (engine::Text* next = found->Get<engine::Text>("NextText")) {
    // Widened to 64 bits before adding, so 2147483647 is followed by 2147483648.
    next->SetText(std::to_string(static_cast<std::int64_t>(level) + 1));
  }
}

void UI_ProgressBar::RefreshProgress(float progress) {
  ReferenceLinker* found = linker.get();
  if (found == nullptr) {
    engine::Log::Error("UI_ProgressBar has no linker", this);
    return;
  }
  if (std::isnan(progress)) return;
  if (engine::Slider* slider = found->Get<engine::Slider>("Slider")) slider->SetValue(progress);
}

}  // namespace game

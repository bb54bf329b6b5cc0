/*
 * Leaves the cover's image untouched through every show, leave and page change, as all six hooks
 * are empty.
 */
#include "game/ui/UI_BlackCover.h"

namespace game {

void UI_BlackCover::OnBeforeShow() {}
void UI_BlackCover::OnBeforeLeave() {}
void UI_BlackCover::OnStartShow() {}
void UI_BlackCover::OnStartLeave() {}
void UI_BlackCover::OnChangePage(bool /*show*/) {}
void UI_BlackCover::OnChangedPage() {}

}  // namespace game

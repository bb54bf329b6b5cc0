/*
 * On each show start, queues a routine that yields once and then rebuilds the layout, if the
 * element has a rect transform.
 */
#include "viewsystem/ViewSystemLayoutRebuilder.h"

#include "engine/ui/UiLayout.h"

namespace vs {

void ViewSystemLayoutRebuilder::OnStartShow() {
  if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
  if (canHostRoutines()) StartRoutine(RebuildNextFrame());
}

engine::Enumerator ViewSystemLayoutRebuilder::RebuildNextFrame() {
  co_yield nullptr;
  // Read through the Ref after the wait, since the transform may have been destroyed meanwhile.
  if (engine::RectTransform* rect = rect_.get()) engine::UiLayout::RebuildNow(*rect);
}

}  // namespace vs

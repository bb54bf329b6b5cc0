/*
 * Keeps the holder's rect at the size of the drawing layer. Each frame step resolves both rects
 * through cached references, compares the layer's size with the last one written, and writes only
 * on the first pass or after a change.
 */
#include "viewsystem/ViewElementPool.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vs {

ViewElementPool::ViewElementPool(const ViewElementPool& other)
    : util::TransformCacheBase(other),
      EnableWidthAndHeightSyneInEditorMode(other.EnableWidthAndHeightSyneInEditorMode) {}

engine::Canvas* ViewElementPool::canvas() {
  if (!canvas_) {
    if (engine::World* world = engine::World::Current()) {
      canvas_ = world->scenes().FindComponent<engine::Canvas>();
    }
  }
  return canvas_.get();
}

engine::RectTransform* ViewElementPool::canvasRect() {
  if (!canvasRect_) {
    if (engine::Canvas* layer = canvas()) canvasRect_ = &layer->rectTransform();
  }
  return canvasRect_.get();
}

engine::RectTransform* ViewElementPool::selfRect() {
  // A plain transform makes the cast null, and the frame step then does nothing.
  if (!selfRect_) selfRect_ = dynamic_cast<engine::RectTransform*>(&transformCache());
  return selfRect_.get();
}

void ViewElementPool::OnFrameStep() {
  engine::RectTransform* layer = canvasRect();
  engine::RectTransform* self = selfRect();
  // Returning before sizeSeen_ is set leaves the first sync pending until both rects exist.
  if (layer == nullptr || self == nullptr) return;
  const engine::Vector2 size = layer->sizeDelta();
  // The first frame syncs too: a holder made at another size would otherwise keep it until the
  // screen changes.
  if (sizeSeen_ && size.x == oriX && size.y == oriY) return;
  self->SetSizeDelta(size);
  oriX = size.x;
  oriY = size.y;
  sizeSeen_ = true;
}

}  // namespace vs

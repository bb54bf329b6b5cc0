/*
 * Holds layout sizes set by hand and has the parent's layout rebuilt whenever one changes, since
 * it is the parent that reads them.
 */
#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
  ignoreLayout_ = ignore;
  MarkDirty();
}

LayoutSizes LayoutElement::GetLayoutSizes(RectAxis axis) {
  if (axis == RectAxis::Horizontal) return {minWidth_, preferredWidth_, flexibleWidth_};
  return {minHeight_, preferredHeight_, flexibleHeight_};
}

void LayoutElement::Set(float& field, float value) {
  // Throws before the write, so a refused value leaves the old size in place. Negative values
  // pass, which lets a caller unset a size again.
  if (!std::isfinite(value)) throw ArgumentError("a layout size must be finite");
  field = value;
  MarkDirty();
}

void LayoutElement::MarkDirty() {
  if (!attached() || UiSystem::Existing() == nullptr) return;
  if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
    if (RectTransform* up = rect->parentRectTransform()) UiLayout::MarkForRebuild(*up);
  }
}

}  // namespace engine

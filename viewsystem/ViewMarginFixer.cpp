/*
 * Keeps chosen sides of a UI rect at fixed distances from its anchors. Before each show the
 * margins of the modified sides are written into the rect's offsets, and the other sides keep what
 * they have. The reverse path reads a rect: its anchor preset decides which sides are modified,
 * and its offsets become the margins.
 */
#include "viewsystem/ViewMarginFixer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "utility/RectExtensions.h"

namespace vs {

namespace {

using Preset = ViewMarginFixer::AnchorPresets;

// These range tests depend on the order in which AnchorPresets declares its values; a preset
// inserted between the two ends would join the group.
bool IsPoint(Preset p) {
  return p >= Preset::TopLeft && p <= Preset::BottomRight;
}
bool IsVerticalStretch(Preset p) {
  return p >= Preset::VertStretchLeft && p <= Preset::VertStretchCenter;
}
bool IsHorizontalStretch(Preset p) {
  return p >= Preset::HorStretchTop && p <= Preset::HorStretchBottom;
}

}  // namespace

engine::RectTransform* ViewMarginFixer::rect() {
  // The cast gives null on an object without a RectTransform; callers then do nothing, and the
  // next call looks again.
  if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
  return rect_.get();
}

void ViewMarginFixer::ApplyModifyValue() {
  engine::RectTransform* target = rect();
  if (target == nullptr) return;
  const engine::Vector2 lower = target->offsetMin();
  const engine::Vector2 upper = target->offsetMax();
  // The upper corner is measured inwards with a minus sign: left 10 and right 20 give offsetMin.x
  // = 10 and offsetMax.x = -20.
  target->SetOffsetMin(
      {margin.modifyLeft ? margin.left : lower.x, margin.modifyBottom ? margin.bottom : lower.y});
  target->SetOffsetMax(
      {margin.modifyRight ? -margin.right : upper.x, margin.modifyTop ? -margin.top : upper.y});
  if (!RebuildLayoutAfterFix && sceneObject().activeInHierarchy()) {
    engine::UiLayout::MarkForRebuild(*target);
  }
}

void ViewMarginFixer::OnBeforeShow() {
  ApplyModifyValue();
}

// A preset that fits none of the groups, even after reading the rect, leaves the modify flags as
// they were.
void ViewMarginFixer::AutoGuessFixTarget(AnchorPresets anchor) {
  if (anchor == AnchorPresets::UnKnown) {
    engine::RectTransform* target = rect();
    if (target == nullptr) return;
    anchor = util::RectExtensions::GetAnchorPresets(*target);
  }
  auto modify = [this](bool vertical, bool horizontal) {
    margin.modifyTop = margin.modifyBottom = vertical;
    margin.modifyLeft = margin.modifyRight = horizontal;
  };
  if (IsPoint(anchor)) {
    modify(false, false);
  } else if (IsVerticalStretch(anchor)) {
    modify(true, false);
  } else if (IsHorizontalStretch(anchor)) {
    modify(false, true);
  } else if (anchor == AnchorPresets::StretchAll) {
    modify(true, true);
  }
}

void ViewMarginFixer::SetModifyValueFromRect() {
  engine::RectTransform* target = rect();
  if (target == nullptr) return;
  const AnchorPresets preset = util::RectExtensions::GetAnchorPresets(*target);
  AutoGuessFixTarget(preset);
  const engine::Vector2 lower = target->offsetMin();
  const engine::Vector2 upper = target->offsetMax();
  // Signs are the reverse of ApplyModifyValue, so an offsetMax.x of -20 is stored as right 20 and
  // written back as -20. Point anchors match no branch: their sides are switched off and the
  // stored margins stay.
  if (IsHorizontalStretch(preset)) {
    margin.left = lower.x;
    margin.right = -upper.x;
    margin.top = margin.bottom = 0.0f;
  } else if (preset == AnchorPresets::StretchAll) {
    margin.left = lower.x;
    margin.right = -upper.x;
    margin.top = -upper.y;
    margin.bottom = lower.y;
  } else if (IsVerticalStretch(preset)) {
    margin.left = margin.right = 0.0f;
    margin.top = -upper.y;
    margin.bottom = lower.y;
  }
}

}  // namespace vs

#include "viewsystem/ViewMarginFixer.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace vs {

namespace {

using Preset = ViewMarginFixer::AnchorPresets;

struct PresetAnchors {
  Preset preset;
  engine::Vector2 min;
  engine::Vector2 max;
};

constexpr std::array<PresetAnchors, 16> kPresets{{
    {Preset::TopLeft, {0, 1}, {0, 1}},
    {Preset::TopCenter, {0.5f, 1}, {0.5f, 1}},
    {Preset::TopRight, {1, 1}, {1, 1}},
    {Preset::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
    {Preset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {Preset::MiddleRight, {1, 0.5f}, {1, 0.5f}},
    {Preset::BottomLeft, {0, 0}, {0, 0}},
    {Preset::BottonCenter, {0.5f, 0}, {0.5f, 0}},
    {Preset::BottomRight, {1, 0}, {1, 0}},
    {Preset::VertStretchLeft, {0, 0}, {0, 1}},
    {Preset::VertStretchRight, {1, 0}, {1, 1}},
    {Preset::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
    {Preset::HorStretchTop, {0, 1}, {1, 1}},
    {Preset::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
    {Preset::HorStretchBottom, {0, 0}, {1, 0}},
    {Preset::StretchAll, {0, 0}, {1, 1}},
}};

bool Near(engine::Vector2 a, engine::Vector2 b) {
  return (a - b).sqrMagnitude() < 9.9999994e-11f;
}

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

ViewMarginFixer::AnchorPresets ViewMarginFixer::GetAnchorPresets(
    const engine::RectTransform& rect) {
  for (const PresetAnchors& entry : kPresets) {
    if (Near(rect.anchorMin(), entry.min) && Near(rect.anchorMax(), entry.max)) return entry.preset;
  }
  return AnchorPresets::UnKnown;
}

engine::RectTransform* ViewMarginFixer::rect() {
  if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
  return rect_.get();
}

void ViewMarginFixer::ApplyModifyValue() {
  engine::RectTransform* target = rect();
  if (target == nullptr) return;
  const engine::Vector2 lower = target->offsetMin();
  const engine::Vector2 upper = target->offsetMax();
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

void ViewMarginFixer::AutoGuessFixTarget(AnchorPresets anchor) {
  if (anchor == AnchorPresets::UnKnown) {
    engine::RectTransform* target = rect();
    if (target == nullptr) return;
    anchor = GetAnchorPresets(*target);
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
  const AnchorPresets preset = GetAnchorPresets(*target);
  AutoGuessFixTarget(preset);
  const engine::Vector2 lower = target->offsetMin();
  const engine::Vector2 upper = target->offsetMax();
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

/*
 * Lays out a group's child rectangles one axis at a time and reports how much room the group
 * itself asks for. Both jobs begin in GatherChildren, which refills the shared children_ list for
 * one axis, so the list is valid only for the axis gathered last. SetChildrenAlongAxis then hands
 * the group's own direction to PlaceAlong and the other one to PlaceAcross, and both write through
 * SetInsetAndSizeFromParentEdge. The setters store a value and mark the rectangle for rebuild
 * instead of placing children themselves.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

float Component2(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
  if (!std::isfinite(padding.left) || !std::isfinite(padding.right) ||
      !std::isfinite(padding.top) || !std::isfinite(padding.bottom)) {
    throw ArgumentError("a layout group's padding must be finite");
  }
  padding_ = padding;
  MarkDirty();
}

void LayoutGroup::SetSpacing(float spacing) {
  if (!std::isfinite(spacing)) throw ArgumentError("a layout group's spacing must be finite");
  spacing_ = spacing;
  MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  MarkDirty();
}

void LayoutGroup::SetFlag(bool& flag, bool value) {
  flag = value;
  MarkDirty();
}

// Returns early while detached, because transform() is read next, and when there is no existing UI
// system to queue with. A group on a plain transform is skipped too.
void LayoutGroup::MarkDirty() {
  if (!attached() || UiSystem::Existing() == nullptr) return;
  if (auto* rect = dynamic_cast<RectTransform*>(&transform())) UiLayout::MarkForRebuild(*rect);
}

// Relies on TextAnchor counting row by row from the upper left, three to a row. Value 5 gives
// column 2 and row 1, so 1.0 horizontally and 0.5 vertically.
float LayoutGroup::Alignment(int axis) const {
  const int index = static_cast<int>(childAlignment_);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

void LayoutGroup::GatherChildren(int axis) {
  children_.clear();
  const RectAxis rectAxis = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
  const bool control = Controls(axis);
  for (const auto& child : sceneObject().children()) {
    auto* rect = dynamic_cast<RectTransform*>(&child->transform());
    if (rect == nullptr || !child->activeSelf() || UiLayout::IgnoresLayout(*child)) continue;
    LayoutSizes sizes;
    if (control) {
      sizes = UiLayout::GetSizes(*child, rectAxis);
    } else {
      const float current = Component2(rect->rect().size(), axis);
      // With min equal to preferred, the shrink step in PlaceAlong has no effect on a child that
      // keeps its own size.
      sizes = {current, current, 0.0f};
    }
    // Only raises the share: a child with flexible 0 gets 1, while one with 3 keeps 3.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    children_.push_back({rect, sizes});
  }
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (self == nullptr) return;
  GatherChildren(axis);
  const float start = axis == 0 ? padding_.left : padding_.top;
  const float end = axis == 0 ? padding_.right : padding_.bottom;
  const float inner = Component2(self->rect().size(), axis) - start - end;
  if ((axis == 1) == vertical_) {
    PlaceAlong(axis, inner, start);
  } else {
    PlaceAcross(axis, inner, start);
  }
}

// A controlled child with any flexible share fills the inner size; otherwise it takes its
// preferred size capped at inner, and min wins over both. With inner 100 and centre alignment, a
// child of size 40 starts 30 in. A child larger than inner gets a negative offset and overflows
// according to the alignment.
void LayoutGroup::PlaceAcross(int axis, float inner, float start) {
  const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
  const float alignment = Alignment(axis);
  for (const Child& child : children_) {
    float size = child.sizes.preferred;
    if (Controls(axis)) {
      size = child.sizes.flexible > 0.0f ? std::max(child.sizes.min, inner)
                                         : std::max(child.sizes.min, std::min(size, inner));
    }
    child.rect->SetInsetAndSizeFromParentEdge(edge, start + (inner - size) * alignment, size);
  }
}

void LayoutGroup::PlaceAlong(int axis, float inner, float start) {
  // Also protects the gap count below, since size() - 1 on an empty list would wrap round.
  if (children_.empty()) return;
  const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
  const float gaps = spacing_ * static_cast<float>(children_.size() - 1);
  float totalMin = gaps, totalPreferred = gaps, totalFlexible = 0.0f;
  for (const Child& child : children_) {
    totalMin += child.sizes.min;
    totalPreferred += child.sizes.preferred;
    totalFlexible += child.sizes.flexible;
  }
  const bool control = Controls(axis);
  // Short of space, controlled children shrink from preferred towards min.
  float shrink = 1.0f;
  // The second test keeps the divisor above zero. With min 60, preferred 100 and inner 80, shrink
  // is 0.5; below 60 it clamps to 0, and the children stay at min and overflow.
  if (control && inner < totalPreferred && totalPreferred > totalMin) {
    shrink = std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  }
  const float spare = std::max(inner - totalPreferred, 0.0f);
  // Flexible children take up all the spare space, which leaves nothing to align. Without them the
  // whole run shifts: 60 spare units at alignment 0.5 move it by 30.
  const float shared = totalFlexible > 0.0f ? spare : 0.0f;
  float position = start + (spare - shared) * Alignment(axis);
  const float alignment = Alignment(axis);
  for (const Child& child : children_) {
    const float base = child.sizes.min + (child.sizes.preferred - child.sizes.min) * shrink;
    const float extra = totalFlexible > 0.0f ? shared * child.sizes.flexible / totalFlexible : 0.0f;
    const float slot = base + extra;
    // An uncontrolled child keeps its size even when its slot has grown, and is aligned inside the
    // slot: size 50 in a slot of 80 at alignment 1 moves 30 further in.
    const float size = control ? slot : child.sizes.preferred;
    child.rect->SetInsetAndSizeFromParentEdge(edge, position + (slot - size) * alignment, size);
    position += slot + spacing_;
  }
}

// Sums the children along the group's direction and takes the largest across it. Children
// preferring 30 and 50, with padding of 20 in total and spacing 5, give 105 along and 70 across.
// The flexible size stays 0, so the children's shares are not passed up.
LayoutSizes LayoutGroup::GetLayoutSizes(RectAxis axis) {
  const int index = axis == RectAxis::Horizontal ? 0 : 1;
  GatherChildren(index);
  const float padding =
      index == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  LayoutSizes sizes{padding, padding, 0.0f};
  const bool along = (index == 1) == vertical_;
  for (const Child& child : children_) {
    if (along) {
      sizes.min += child.sizes.min;
      sizes.preferred += child.sizes.preferred;
    } else {
      sizes.min = std::max(sizes.min, padding + child.sizes.min);
      sizes.preferred = std::max(sizes.preferred, padding + child.sizes.preferred);
    }
  }
  if (along && !children_.empty()) {
    const float gaps = spacing_ * static_cast<float>(children_.size() - 1);
    sizes.min += gaps;
    sizes.preferred += gaps;
  }
  return sizes;
}

}  // namespace engine

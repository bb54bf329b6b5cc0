/*
 * Derives a local position from anchors, pivot, size and anchored position, and keeps both
 * descriptions in step when either changes. The layout setters check their input and go through
 * Edit, which syncs, applies the change, places the rectangle and lets AfterChange carry a changed
 * rectangle down to the children. The shared marker is placed_: while it equals the local
 * position, the anchored position leads; once they differ, the transform was moved from outside
 * and Sync works the anchored position out again.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Setters call this before Edit, so a rejected value leaves the rectangle as it was. A non-finite
// value let through would spread to the children, whose rectangles are computed from this one.
void CheckFinite(Vector2 value, const char* what) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
    throw ArgumentError(std::string("a layout rectangle's ") + what + " must be finite");
  }
}

Vector2 Scale(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

float& Axis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

// Copying placed_, rectSeen_ and synced_ lets OnEnabled recognise a copy that still sits where the
// original was placed.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchored_(other.anchored_),
      placed_(other.placed_),
      rectSeen_(other.rectSeen_),
      synced_(other.synced_) {}

RectTransform* RectTransform::parentRectTransform() const {
  return dynamic_cast<RectTransform*>(parent());
}

// Calls rect() on the parent, which asks its own parent in turn, so the cost grows with the depth
// of the layout chain.
Rect RectTransform::ParentRect() const {
  const RectTransform* up = attached() ? parentRectTransform() : nullptr;
  return up != nullptr ? up->rect() : Rect();
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 size = Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The reference point lies between the anchors at the pivot's fraction. Anchors 0.2 and 0.6 with
// pivot 0.5 give 0.4, which in a parent running from -100 to 100 is -20.
Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
  const Vector2 anchor = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
  return parentRect.min() + Scale(parentRect.size(), anchor);
}

// The caller must pass the parent rectangle that the current local position belongs to, or the
// anchored position is measured from the wrong reference. It is const, working on mutable fields,
// because getters need it as well.
void RectTransform::Sync(const Rect& parentRect) const {
  const Vector3 local = localPosition();
  if (synced_ && local == placed_) return;
  const Vector2 reference = AnchorReferenceIn(parentRect);
  anchored_ = {local.x - reference.x, local.y - reference.y};
  placed_ = local;
  rectSeen_ = RectIn(parentRect);
  synced_ = true;
}

// Overwrites local x and y from the anchored position and keeps z. Call Sync first if an outside
// move may be pending, since it would be lost here.
void RectTransform::Place(const Rect& parentRect) {
  const Vector2 reference = AnchorReferenceIn(parentRect);
  const Vector3 local{reference.x + anchored_.x, reference.y + anchored_.y, localPosition().z};
  SetLocalPosition(local);
  placed_ = local;
  rectSeen_ = RectIn(parentRect);
  synced_ = true;
}

template <class Change>
void RectTransform::Edit(Change&& change) {
  const Rect parentRect = ParentRect();
  Sync(parentRect);
  const Rect before = RectIn(parentRect);
  const Vector3 placedBefore = placed_;
  change();
  Place(parentRect);
  if (placed_ != placedBefore || RectIn(parentRect) != before) AfterChange(before);
}

// The rectangle is measured from the pivot, so a pure move leaves it equal and ends here; the
// children's local positions still hold. A pivot change alters the rectangle but not its size, so
// the children are placed again without a size notice.
void RectTransform::AfterChange(const Rect& before) {
  const Rect now = rect();
  if (now == before || !attached()) return;
  if (now.size() != before.size()) {
    if (UiSystem* system = UiSystem::Find();
        system != nullptr && sceneObject().scene() != nullptr) {
      system->QueueSizeNotice(*this);
    }
  }
  for (const auto& child : sceneObject().children()) {
    if (auto* rect = dynamic_cast<RectTransform*>(&child->transform())) {
      rect->ParentRectChanged(before, now);
    }
  }
}

// Syncs against the old parent rectangle, because the local position was made for it, and only
// then places against the new one. AfterChange continues down the tree as long as rectangles keep
// changing.
void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
  Sync(oldParent);
  const Rect before = RectIn(oldParent);
  Place(newParent);
  AfterChange(before);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  CheckFinite(anchor, "anchorMin");
  Edit([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  CheckFinite(anchor, "anchorMax");
  Edit([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
  CheckFinite(pivot, "pivot");
  Edit([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
  CheckFinite(size, "sizeDelta");
  Edit([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::anchoredPosition() const {
  Sync(ParentRect());
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  CheckFinite(position, "anchoredPosition");
  Edit([&] { anchored_ = position; });
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 xy = anchoredPosition();
  return {xy.x, xy.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  if (!std::isfinite(position.z)) throw ArgumentError("anchoredPosition3D must be finite");
  SetAnchoredPosition({position.x, position.y});
  const Vector3 local = localPosition();
  SetLocalPosition({local.x, local.y, position.z});
  // Without this the new z would look like an outside move, and OnParentChanged would keep the
  // local position instead of the anchored one.
  placed_ = localPosition();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

// Moves one corner and leaves the opposite one in place. With pivot 0.5 and d = 10, the size drops
// by 10 and the anchored position rises by 5, so offsetMin gains 10 and offsetMax gains 5 - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 offset) {
  CheckFinite(offset, "offsetMin");
  const Vector2 d = offset - offsetMin();
  Edit([&] {
    sizeDelta_ -= d;
    anchored_ += Scale(d, Vector2::one() - pivot_);
  });
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  CheckFinite(offset, "offsetMax");
  const Vector2 d = offset - offsetMax();
  Edit([&] {
    sizeDelta_ += d;
    anchored_ += Scale(d, pivot_);
  });
}

Rect RectTransform::rect() const {
  return RectIn(ParentRect());
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = TransformPoint(corner);
  return corners;
}

// Both anchors land on the same edge, so their span is zero and sizeDelta is the full size. For
// size 50, inset 10 and pivot 0.5, the anchored position is 35 from the left edge and -35 from the
// right.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  if (!std::isfinite(inset) || !std::isfinite(size)) {
    throw ArgumentError("an inset and a size must be finite");
  }
  const int axis = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
  const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  Edit([&] {
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Axis(anchorMin_, axis) = anchor;
    Axis(anchorMax_, axis) = anchor;
    Axis(sizeDelta_, axis) = size;
    const float pivot = Axis(pivot_, axis);
    Axis(anchored_, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
  });
}

// Takes off what the anchors already contribute: in a parent 200 wide with a span of 0.5, a size
// of 150 needs a sizeDelta of 50.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  if (!std::isfinite(size)) throw ArgumentError("a size must be finite");
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  Vector2 parentSize = ParentRect().size();
  const Vector2 span = anchorMax_ - anchorMin_;
  const float parentPart = Axis(parentSize, i) * (i == 0 ? span.x : span.y);
  Edit([&] { Axis(sizeDelta_, i) = size - parentPart; });
}

void RectTransform::OnParentChanged() {
  // By now rect() measures against the new parent, so the remembered rectangle serves as the old
  // state. If the local position is untouched, the anchored position is kept and placed again;
  // otherwise the local position is kept and the anchored one derived from it.
  const Rect before = synced_ ? rectSeen_ : rect();
  if (synced_ && localPosition() == placed_) {
    Place(ParentRect());
  } else {
    Sync(ParentRect());
  }
  AfterChange(before);
  if (UiSystem* system = UiSystem::Find(); system != nullptr && sceneObject().scene() != nullptr) {
    system->QueueSizeNotice(*this);
    system->MarkForRebuild(*this);
  }
  Graphic::RegisterAll(sceneObject());
}

void RectTransform::OnEnabled() {
  // A copy made under a new parent (Instantiate) kept the local position it had under the
  // original's parent; it is placed for this parent's rectangle now.
  if (synced_ && localPosition() == placed_) {
    const Rect before = rectSeen_;
    Place(ParentRect());
    AfterChange(before);
  }
  if (RectTransform* up = parentRectTransform()) UiSystem::Get().MarkForRebuild(*up);
}

// Asks the parent to lay out again without this child, unless the parent's own object is dying.
void RectTransform::OnDisabled() {
  UiSystem* system = UiSystem::Existing();
  RectTransform* up = parentRectTransform();
  if (system != nullptr && up != nullptr && !up->sceneObject().dying()) {
    system->MarkForRebuild(*up);
  }
}

}  // namespace engine

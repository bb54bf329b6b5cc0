#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal, Vertical };

// The layout rectangle of a UI object. Its corners hang from anchors, fractions of the parent's
// rectangle (min and max); the size is the anchors' span plus sizeDelta, and the pivot is the
// point the anchored position places, measured from the anchors' reference point. The local
// position is derived from these and the parent's rectangle, so when the parent's rectangle
// changes, or the parent itself, the children are placed again with their anchored positions
// kept. A rectangle whose parent has none (a plain transform, or a root) lays out against an
// empty rectangle at the parent's origin, so its size is sizeDelta.
class RectTransform : public Transform {
 public:
  RectTransform() = default;
  // Copies the layout values; queued notices stay with the original.
  RectTransform(const RectTransform& other);

  // The parent's layout rectangle, or nullptr.
  RectTransform* parentRectTransform() const;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // x and y as above; z is the local z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);
  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rectangle in local space: its origin is the pivot.
  Rect rect() const;
  // Corners in local or world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Anchors both corners of one axis to a parent edge and sets the size on that axis, `inset`
  // units in from the edge.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  // Sets the size on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

 protected:
  void OnParentChanged() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UiSystem;

  Rect ParentRect() const;
  Rect RectIn(const Rect& parentRect) const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  // Takes up moves made through the plain transform's setters.
  void Sync(const Rect& parentRect) const;
  void Place(const Rect& parentRect);
  // Runs after any change that may move or resize the rectangle: the children are placed
  // again and the size-change notice is queued.
  void AfterChange(const Rect& before);
  void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
  template <class Change>
  void Edit(Change&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchored_;
  mutable Vector3 placed_;  // the local position this rectangle last derived or saw
  mutable Rect rectSeen_;   // the rectangle as last placed
  mutable bool synced_ = false;
  bool noticeQueued_ = false;
  bool rebuildQueued_ = false;
};

}  // namespace engine

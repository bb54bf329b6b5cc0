#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/IRectSizeListener.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

// Lines up the active children of its rectangle in a row (horizontal) or a column (vertical,
// top to bottom), with padding and spacing. Per axis, "child control" sizes children from their
// layout sizes (shrinking from preferred towards min when space is short, and sharing spare
// space by their flexible sizes), otherwise children keep their size; "force expand" gives each
// child a flexible share of at least 1. Children placed by a group have their anchors on the
// group's left and top edges. Space left over is placed by childAlignment.
class LayoutGroup : public Component,
                    public ILayoutController,
                    public ILayoutElement,
                    public IRectSizeListener {
 public:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

  bool vertical() const { return vertical_; }
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding);
  float spacing() const { return spacing_; }
  // ArgumentError for a value that is not finite.
  void SetSpacing(float spacing);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);
  bool childControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool control) { SetFlag(controlWidth_, control); }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool control) { SetFlag(controlHeight_, control); }
  bool childForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool expand) { SetFlag(expandWidth_, expand); }
  bool childForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool expand) { SetFlag(expandHeight_, expand); }

  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  LayoutSizes GetLayoutSizes(RectAxis axis) override;
  void OnRectSizeChanged() override { MarkDirty(); }

  void OnEnabled() override { MarkDirty(); }
  void OnDisabled() override { MarkDirty(); }

 private:
  struct Child {
    RectTransform* rect;
    LayoutSizes sizes;
  };

  void SetFlag(bool& flag, bool value);
  void MarkDirty();
  // The children that take part, with their sizes on `axis`.
  void GatherChildren(int axis);
  void SetChildrenAlongAxis(int axis);
  void PlaceAcross(int axis, float inner, float start);
  void PlaceAlong(int axis, float inner, float start);
  float Alignment(int axis) const;
  bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
  bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }

  bool vertical_;
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
  std::vector<Child> children_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine

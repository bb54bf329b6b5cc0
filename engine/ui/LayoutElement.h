#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Sets an object's layout sizes by hand. A negative value is unset and leaves the size to the
// object's other layout elements; ignoreLayout takes the object out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float value) { Set(minWidth_, value); }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float value) { Set(minHeight_, value); }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }

  // The set values on that axis, -1 where unset.
  LayoutSizes GetLayoutSizes(RectAxis axis) override;

  void OnEnabled() override { MarkDirty(); }
  void OnDisabled() override { MarkDirty(); }

 private:
  // ArgumentError for a value that is not finite.
  void Set(float& field, float value);
  void MarkDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

}  // namespace engine

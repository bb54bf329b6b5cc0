#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "utility/AnchorPresets.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace vs {

// Re-applies fixed margins to its element's rect before every show, and after the element
// has moved to a new parent.
class ViewMarginFixer : public ViewElementLifeCycle {
 public:
  using AnchorPresets = util::AnchorPresets;

  struct Margin {
    bool modifyTop = true;
    float top = 0.0f;
    bool modifyBottom = true;
    float bottom = 0.0f;
    bool modifyRight = true;
    float right = 0.0f;
    bool modifyLeft = true;
    float left = 0.0f;
  };

  bool RebuildLayoutAfterFix = false;
  Margin margin;

  // Sets the rect's offsets from the margins of the sides that are modified.
  void ApplyModifyValue();
  void OnBeforeShow() override;
  // Which sides are modified, from the preset (UnKnown: the rect's own).
  void AutoGuessFixTarget(AnchorPresets anchor = AnchorPresets::UnKnown);
  // The sides and margins read from the rect's current anchors and offsets.
  void SetModifyValueFromRect();

 private:
  engine::RectTransform* rect();

  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace vs

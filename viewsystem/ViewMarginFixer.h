#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace vs {

// Re-applies fixed margins to its element's rect before every show, and after the element
// has moved to a new parent.
class ViewMarginFixer : public ViewElementLifeCycle {
 public:
  // The anchor presets, numbered as content stores them.
  enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
    UnKnown = 17,
  };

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

  // The preset whose anchors match the rect's, or UnKnown.
  static AnchorPresets GetAnchorPresets(const engine::RectTransform& rect);

 private:
  engine::RectTransform* rect();

  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace vs

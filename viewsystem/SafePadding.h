#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IRectSizeListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenState.h"
#include "viewsystem/PerEdgeValues.h"

namespace vs {

// Keeps its layout rect inside the screen's safe area, edge by edge, with per-edge weights.
// It recomputes when enabled (at the end of that frame), when its rect changes size, in the
// horizontal layout pass, and when new values are set; it does not watch the safe area.
class SafePadding : public engine::Component,
                    public engine::IRectSizeListener,
                    public engine::ILayoutController {
 public:
  using PerEdgeValues = vs::PerEdgeValues;
  enum class SupportedOrientations : std::int32_t { Single = 0, Dual = 1 };

  SupportedOrientations orientationType = SupportedOrientations::Single;  // carried content
  PerEdgeValues portraitOrDefaultPaddings;
  PerEdgeValues landscapePaddings;  // carried content
  bool flipPadding = false;

  // Recomputes when enabled and active in the scene.
  void UpdateRectBase();
  void SetPaddingValue(const PerEdgeValues& edgeValues);
  // Recomputes at the end of the current frame.
  void DelayedUpdate();

  // The screen's safe area as fractions of the screen, as last read by this component.
  engine::Rect SafeAreaRelative() const { return safeAreaRelative_; }
  static engine::Rect ScreenSafeAreaRelative();
  static engine::ScreenOrientation GetCurrentOrientation();

  void OnEnabled() override;
  void OnRectSizeChanged() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}

 private:
  void UpdateRect();
  engine::RectTransform* rect();
  engine::Enumerator DelayedUpdateRunner();

  engine::Ref<engine::RectTransform> m_Rect;
  engine::Rect safeAreaRelative_;
};

}  // namespace vs

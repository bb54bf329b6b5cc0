/*
 * Insets a rect by the parts of the screen outside the safe area. Enabling, size changes, layout
 * passes and new padding values all end in UpdateRectBase, which calls UpdateRect just for an
 * enabled, attached and active component; enabling first waits for the end of the frame in a
 * routine. UpdateRect turns the safe area into screen fractions, scales them to canvas units and
 * writes anchors, size and position.
 */
#include "viewsystem/SafePadding.h"

#include <cmath>

#include "engine/routine/WaitEndOfFrame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace vs {

namespace {

float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

float Padding(EdgeEvaluationMode mode, float extent, float fraction) {
  return mode == EdgeEvaluationMode::On ? extent * fraction : 0.0f;
}

}  // namespace

// A zero screen size makes these floating-point divisions infinite or not a number; UpdateRect
// turns such fractions into 0.
engine::Rect SafePadding::ScreenSafeAreaRelative() {
  const engine::Rect area = engine::Screen::safeArea();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  return {area.x / width, area.y / height, area.width / width, area.height / height};
}

engine::ScreenOrientation SafePadding::GetCurrentOrientation() {
  return engine::Screen::width() > engine::Screen::height() ? engine::ScreenOrientation::Landscape
                                                            : engine::ScreenOrientation::Portrait;
}

void SafePadding::UpdateRectBase() {
  if (enabled() && attached() && sceneObject().activeInHierarchy()) UpdateRect();
}

void SafePadding::SetPaddingValue(const PerEdgeValues& edgeValues) {
  portraitOrDefaultPaddings = edgeValues;
  UpdateRectBase();
}

void SafePadding::DelayedUpdate() {
  if (canHostRoutines()) StartRoutine(DelayedUpdateRunner());
}

void SafePadding::OnEnabled() {
  DelayedUpdate();
}

void SafePadding::OnRectSizeChanged() {
  UpdateRectBase();
}

void SafePadding::SetLayoutHorizontal() {
  UpdateRectBase();
}

engine::Enumerator SafePadding::DelayedUpdateRunner() {
  co_yield engine::WaitEndOfFrame{};
  UpdateRectBase();
}

// Just a successful cast is cached, so a transform that is no RectTransform gives null and is
// tried again on the next call.
engine::RectTransform* SafePadding::rect() {
  if (!m_Rect) m_Rect = dynamic_cast<engine::RectTransform*>(&transform());
  return m_Rect.get();
}

void SafePadding::UpdateRect() {
  engine::RectTransform* target = rect();
  if (target == nullptr) return;
  target->SetAnchorMin({0.0f, 0.0f});
  target->SetAnchorMax({1.0f, 1.0f});

  engine::Vector2 canvas;
  if (engine::Canvas* root = engine::Canvas::RootCanvasOf(*this)) {
    canvas = root->rectTransform().sizeDelta();
  }
  safeAreaRelative_ = ScreenSafeAreaRelative();
  const engine::Rect& area = safeAreaRelative_;
  const float leftFraction = FiniteOrZero(area.x);
  const float bottomFraction = FiniteOrZero(area.y);
  // With a screen height of 2000 and a safe area at y 100 with height 1800, this is 1 - (0.05 +
  // 0.9) = 0.05, or 50 units on a canvas 1000 high.
  const float topFraction = FiniteOrZero(1.0f - (area.y + area.height));
  const float rightFraction = FiniteOrZero(1.0f - (area.x + area.width));

  const PerEdgeValues& v = portraitOrDefaultPaddings;
  float left = Padding(v.left, canvas.x, leftFraction) * v.influence * v.influenceLeft;
  float right = Padding(v.right, canvas.x, rightFraction) * v.influence * v.influenceRight;
  float bottom = Padding(v.bottom, canvas.y, bottomFraction) * v.influence * v.influenceBottom;
  float top = Padding(v.top, canvas.y, topFraction) * v.influence * v.influenceTop;
  // Weights that are not numbers count as no padding rather than breaking the layout.
  left = FiniteOrZero(left);
  right = FiniteOrZero(right);
  bottom = FiniteOrZero(bottom);
  top = FiniteOrZero(top);
  if (flipPadding) {
    left = right;
    bottom = top;
    top = 0.0f;
    right = 0.0f;
  }
  // The anchors span the parent, so a negative size delta shrinks the rect. With left 40, right 20
  // and pivot x 0.5, the width changes by -60 and x becomes 40 - 0.5 * 60 = 10, which puts the
  // edges exactly 40 and 20 inside.
  target->SetSizeDelta({-(left + right), -(bottom + top)});
  const engine::Vector2 pivot = target->pivot();
  const engine::Vector3 position = target->anchoredPosition3D();
  target->SetAnchoredPosition3D(
      {left - pivot.x * (left + right), bottom - pivot.y * (bottom + top), position.z});
}

}  // namespace vs

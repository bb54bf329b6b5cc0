/*
 * Shears a mesh in place: a vertex moves sideways in proportion to its height in the rectangle and
 * up in proportion to its distance from the left edge.
 */
#include "game/ui/UI_SkewedImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace game {
namespace {

// The shift at the far edge, size × tan(degrees); 0 where that is not a sound number.
float EdgeShift(float size, float degrees) {
  if (!std::isfinite(degrees) || !(size > 0.0f)) return 0.0f;
  const double radians = degrees * std::numbers::pi / 180.0;
  // In double arithmetic tan(90°) is huge but finite and would pass the finite test below, so the
  // cosine is checked first.
  if (std::abs(std::cos(radians)) < 1e-6) return 0.0f;
  const float shift = static_cast<float>(size * std::tan(radians));
  return std::isfinite(shift) ? shift : 0.0f;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void UI_SkewedImage::SetSkewX(float degrees) {
  skewX = degrees;
  SetVerticesDirty();
}

void UI_SkewedImage::SetSkewY(float degrees) {
  skewY = degrees;
  SetVerticesDirty();
}

void UI_SkewedImage::ModifyMesh(engine::VertexHelper& vh) {
  const engine::Rect rect = rectTransform().rect();
  const float w = rect.width, h = rect.height;
  const float topShift = EdgeShift(h, skewX);
  const float rightShift = EdgeShift(w, skewY);
  for (engine::UiMeshVertex& vertex : vh.vertices()) {
    // Both old coordinates are read before either is written, so the two shifts stay independent.
    // With h = 100 and 45°, a vertex halfway up moves right by 50.
    const float x = vertex.position.x, y = vertex.position.y;
    if (topShift != 0.0f) vertex.position.x = x + Lerp(0.0f, topShift, (y - rect.yMin()) / h);
    if (rightShift != 0.0f) vertex.position.y = y + Lerp(0.0f, rightShift, (x - rect.xMin()) / w);
  }
}

}  // namespace game

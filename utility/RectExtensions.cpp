/*
 * Translates between presets and the anchor and pivot vectors of a RectTransform. One table,
 * kAnchors, serves both directions: GetAnchorPresets searches it by vectors and SetAnchor by
 * preset, so a row added there is both recognised and applied. Pivots go one way only, from preset
 * to vector through PivotOf.
 */
#include "utility/RectExtensions.h"

#include <array>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace util {

namespace {

using engine::Vector2;

struct AnchorEntry {
  AnchorPresets preset;
  Vector2 min;
  Vector2 max;
};

// Equal min and max pin the rectangle to a point, differing ones stretch it along that axis:
// VertStretchLeft keeps x at 0 and spans y from 0 to 1. No two rows hold the same pair, so their
// order does not affect a search.
constexpr std::array<AnchorEntry, 16> kAnchors{{
    {AnchorPresets::TopLeft, {0.0f, 1.0f}, {0.0f, 1.0f}},
    {AnchorPresets::TopCenter, {0.5f, 1.0f}, {0.5f, 1.0f}},
    {AnchorPresets::TopRight, {1.0f, 1.0f}, {1.0f, 1.0f}},
    {AnchorPresets::MiddleLeft, {0.0f, 0.5f}, {0.0f, 0.5f}},
    {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {AnchorPresets::MiddleRight, {1.0f, 0.5f}, {1.0f, 0.5f}},
    {AnchorPresets::BottomLeft, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {AnchorPresets::BottonCenter, {0.5f, 0.0f}, {0.5f, 0.0f}},
    {AnchorPresets::BottomRight, {1.0f, 0.0f}, {1.0f, 0.0f}},
    {AnchorPresets::VertStretchLeft, {0.0f, 0.0f}, {0.0f, 1.0f}},
    {AnchorPresets::VertStretchRight, {1.0f, 0.0f}, {1.0f, 1.0f}},
    {AnchorPresets::VertStretchCenter, {0.5f, 0.0f}, {0.5f, 1.0f}},
    {AnchorPresets::HorStretchTop, {0.0f, 1.0f}, {1.0f, 1.0f}},
    {AnchorPresets::HorStretchMiddle, {0.0f, 0.5f}, {1.0f, 0.5f}},
    {AnchorPresets::HorStretchBottom, {0.0f, 0.0f}, {1.0f, 0.0f}},
    {AnchorPresets::StretchAll, {0.0f, 0.0f}, {1.0f, 1.0f}},
}};

// The engine's vector equality.
bool SameVector(Vector2 a, Vector2 b) {
  // The limit applies to the squared distance, so vectors match when they are less than about
  // 0.00001 apart: a gap of 0.000009 gives 8.1e-11 and passes.
  return (a - b).sqrMagnitude() < 9.9999994e-11f;
}

std::optional<Vector2> PivotOf(PivotPresets preset) {
  switch (preset) {
    case PivotPresets::TopLeft:
      return Vector2{0.0f, 1.0f};
    case PivotPresets::TopCenter:
      return Vector2{0.5f, 1.0f};
    case PivotPresets::TopRight:
      return Vector2{1.0f, 1.0f};
    case PivotPresets::MiddleLeft:
      return Vector2{0.0f, 0.5f};
    case PivotPresets::MiddleCenter:
      return Vector2{0.5f, 0.5f};
    case PivotPresets::MiddleRight:
      return Vector2{1.0f, 0.5f};
    case PivotPresets::BottomLeft:
      return Vector2{0.0f, 0.0f};
    case PivotPresets::BottomCenter:
      return Vector2{0.5f, 0.0f};
    case PivotPresets::BottomRight:
      return Vector2{1.0f, 0.0f};
  }
  // Reached by a value with no case above, such as a number cast to the enum; SetPivot then leaves
  // the pivot alone.
  return std::nullopt;
}

}  // namespace

AnchorPresets RectExtensions::GetAnchorPresets(const engine::RectTransform& source) {
  const Vector2 min = source.anchorMin();
  const Vector2 max = source.anchorMax();
  for (const AnchorEntry& entry : kAnchors) {
    if (SameVector(min, entry.min) && SameVector(max, entry.max)) return entry.preset;
  }
  return AnchorPresets::UnKnown;
}

void RectExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int32_t offsetX,
                               int32_t offsetY) {
  const Vector2 offset{static_cast<float>(offsetX), static_cast<float>(offsetY)};
  // The offsets are added to the current position, so repeated calls accumulate: 10 and -5 move
  // (3, 4) to (13, -1). This precedes the search, so it also happens for presets with no row.
  source.SetAnchoredPosition(source.anchoredPosition() + offset);
  for (const AnchorEntry& entry : kAnchors) {
    if (entry.preset != allign) continue;
    source.SetAnchorMin(entry.min);
    source.SetAnchorMax(entry.max);
    return;
  }
}

void RectExtensions::SetPivot(engine::RectTransform& source, PivotPresets preset) {
  if (const std::optional<Vector2> pivot = PivotOf(preset)) source.SetPivot(*pivot);
}

}  // namespace util

/*
 * Computes a rectangle's edges from anchoredPosition, sizeDelta and pivot on demand; edge setters
 * write back to position and size.
 */
#include "viewsystem/ViewSystemRectData.h"

namespace vs {

namespace {

engine::Vector2 Scale(engine::Vector2 a, engine::Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

engine::Vector2 ViewSystemRectData::anchoredPosition2D() const {
  return {anchoredPosition.x, anchoredPosition.y};
}

void ViewSystemRectData::SetAnchoredPosition2D(engine::Vector2 value) {
  anchoredPosition.x = value.x;
  anchoredPosition.y = value.y;
}

engine::Vector2 ViewSystemRectData::offsetMin() const {
  return anchoredPosition2D() - Scale(sizeDelta, pivot);
}

void ViewSystemRectData::SetOffsetMin(engine::Vector2 value) {
  const engine::Vector2 d = value - offsetMin();
  sizeDelta -= d;
  // Keeps offsetMax fixed: per axis with pivot 0.5, size 100, position 0, moving offsetMin from
  // -50 to -30 gives size 80, position 10, offsetMax still 50.
  SetAnchoredPosition2D(anchoredPosition2D() + Scale(d, engine::Vector2::one() - pivot));
}

engine::Vector2 ViewSystemRectData::offsetMax() const {
  return anchoredPosition2D() + Scale(sizeDelta, engine::Vector2::one() - pivot);
}

void ViewSystemRectData::SetOffsetMax(engine::Vector2 value) {
  // Taken before sizeDelta changes, because offsetMax() reads it.
  const engine::Vector2 d = value - offsetMax();
  sizeDelta += d;
  SetAnchoredPosition2D(anchoredPosition2D() + Scale(d, pivot));
}

}  // namespace vs

#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;
class Transform;

// Local space to world space through every parent.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

// Conversions between screen points (pixels from the lower left), UI points (a rectangle's local
// space) and world points on a UI plane. Root layers are placed so that the world x and y of a
// UI element are its screen pixels; a UI plane is the plane of a rectangle (its local z = 0).
class UiSpace {
 public:
  // The world point of a screen point on `rect`'s plane; false when the plane is edge-on.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector3& worldPoint);
  // The same in `rect`'s local space.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector2& localPoint);
  // The screen point of a world point on a UI plane.
  static Vector2 WorldToScreenPoint(Vector3 worldPoint);
  // Whether a screen point is inside `rect` (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine

/*
 * Sends a ray along z through a screen point to a rectangle's plane, then takes the hit into the
 * rectangle's local space for the containment test. The three tests build on one another, and an
 * edge-on plane makes each return false with its output argument unwritten. World x and y serve
 * directly as pixels, so only z has to be solved for.
 */
#include "engine/ui/UiSpace.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
  const Matrix4x4 local =
      Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
  const Transform* up = transform.parent();
  // The parent's matrix stands on the left, so a point goes through the local transform first and
  // the root's last.
  return up != nullptr ? LocalToWorldMatrix(*up) * local : local;
}

bool UiSpace::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector3& worldPoint) {
  // The view looks down -z at the screen; a ray through the point meets the rect's plane.
  const Vector3 normal = rect.forward();
  const Vector3 origin = rect.position();
  if (std::fabs(normal.z) < 1e-6f) return false;
  const Vector3 from{screenPoint.x, screenPoint.y, 0.0f};
  // The ray starts at z = 0 with direction (0, 0, 1), so t is the world z of the hit. An unrotated
  // rectangle at z = 5 gives t = 5 for any screen point; a tilted one gives a z that varies with
  // the point.
  const float t = Vector3::Dot(origin - from, normal) / normal.z;
  worldPoint = {screenPoint.x, screenPoint.y, t};
  return true;
}

bool UiSpace::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
  const Vector3 local = rect.InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

Vector2 UiSpace::WorldToScreenPoint(Vector3 worldPoint) {
  return {worldPoint.x, worldPoint.y};
}

bool UiSpace::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  const Rect area = rect.rect();
  return local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() &&
         local.y <= area.yMax();
}

}  // namespace engine

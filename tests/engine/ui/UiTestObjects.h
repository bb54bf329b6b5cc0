#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// An object with a layout rectangle under `parent` (a root without one).
inline RectTransform& MakeRect(const std::string& name, RectTransform* parent = nullptr) {
  SceneObject& object = SceneObject::Create(name);
  auto& rect = object.AddComponent<RectTransform>();
  if (parent != nullptr) rect.SetParent(parent, false);
  return rect;
}

// A graphic filling a rectangle of `size` centred at `position` (anchored in the parent's
// centre).
inline Graphic& MakeGraphic(const std::string& name, RectTransform& parent, Vector2 position,
                            Vector2 size) {
  RectTransform& rect = MakeRect(name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect.sceneObject().AddComponent<Graphic>();
}

inline Canvas& MakeCanvas(const std::string& name, RectTransform* parent = nullptr) {
  return MakeRect(name, parent).sceneObject().AddComponent<Canvas>();
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::test

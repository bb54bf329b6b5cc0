#pragma once

#include <vector>

#include "engine/camera/Ray.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view of the scene from its object's transform, looking along its forward
// (+z), y up. Screen points are in pixels from the bottom left; their z is the distance in
// front of the camera along its forward.
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera, in the order they were enabled, whose object is tagged
  // "MainCamera" and active; nullptr when there is none.
  static Camera* main();

  // Vertical field of view in degrees, in (0, 180).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }

  // The size in pixels of the screen it draws to; the renderer sets it every frame.
  Vector2 pixelSize() const { return pixelSize_; }
  void SetPixelSize(Vector2 size);
  float aspect() const { return pixelSize_.x / pixelSize_.y; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point `screen.z` in front of the camera under the screen point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Viewport points run 0..1 across the screen from the bottom left.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Ray ViewportPointToRay(Vector2 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  // Where the ray under the screen point meets the plane through `planePoint` with normal
  // `planeNormal`; false when it runs parallel to the plane or meets it behind the camera.
  bool ScreenToWorldOnPlane(Vector2 screen, Vector3 planePoint, Vector3 planeNormal,
                            Vector3& hit) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_{0.19f, 0.3f, 0.47f, 1.0f};
  Vector2 pixelSize_{540.0f, 960.0f};
};

}  // namespace engine

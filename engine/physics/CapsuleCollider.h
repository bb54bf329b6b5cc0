#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule about the centre along `direction`; `height` runs end to end, caps included, and
// is never less than twice the radius.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  // Positive and finite, else ArgumentOutOfRangeError.
  void SetRadius(float radius);
  // Not negative and finite, else ArgumentOutOfRangeError.
  void SetHeight(float height);
  void SetDirection(Axis direction);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine

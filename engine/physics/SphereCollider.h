#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere about the centre; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Positive and finite, else ArgumentOutOfRangeError.
  void SetRadius(float radius);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

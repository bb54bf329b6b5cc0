#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (edge lengths) about the centre.
class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  // Each edge positive and finite, else ArgumentOutOfRangeError.
  void SetSize(Vector3 size);
  ColliderShape shape() const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine

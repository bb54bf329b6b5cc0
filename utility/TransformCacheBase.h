#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace util {

// A component that looks its own transform up once and keeps it. A transform replaced later
// (a layout rectangle taking the plain one's place) is looked up again.
class TransformCacheBase : public engine::Component {
 public:
  TransformCacheBase() = default;
  // A copy looks up its own object's transform, never the original's.
  TransformCacheBase(const TransformCacheBase& other);

  engine::Transform& transformCache() const;

 protected:
  mutable engine::Ref<engine::Transform> _transformCache;
};

}  // namespace util

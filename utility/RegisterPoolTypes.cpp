/*
 * Registers TransformCacheBase as a component whose one property, transformCache, has a getter
 * only and yields a reference to the transform, not a copy.
 */
#include "utility/RegisterPoolTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "utility/TransformCacheBase.h"

namespace util {

void RegisterPoolTypes(engine::TypeRegistry& registry) {
  registry.Class<TransformCacheBase>("VandrelGames.TransformCacheBase")
      .Base<engine::Component>()
      .Property("transformCache", [](TransformCacheBase& self) -> engine::Transform& {
        return self.transformCache();
      });
}

}  // namespace util

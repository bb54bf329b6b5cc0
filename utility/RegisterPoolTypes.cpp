#include "utility/RegisterPoolTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "utility/ObjectPool.h"
#include "utility/ObjectPoolManager.h"
#include "utility/PerlinShaker.h"
#include "utility/PoolableObject.h"
#include "utility/TraceBehaviour.h"
#include "utility/TransformCacheBase.h"
#include "utility/nObjectPool.h"

namespace util {

namespace {

void RegisterPools(engine::TypeRegistry& registry) {
  registry.Class<ObjectPool>("VandrelGames.ObjectPool")
      .Base<engine::Component>()
      .Field("poolRoot", &ObjectPool::poolRoot)
      .Field("template", &ObjectPool::template_)
      .Field("initailSize", &ObjectPool::initailSize)
      .Field("autoInit", &ObjectPool::autoInit)
      .Field("stayTransform", &ObjectPool::stayTransform);
  registry.Class<PoolableObject>("VandrelGames.PoolableObject")
      .Base<TransformCacheBase>()
      .Property("poolKey", &PoolableObject::poolKey, &PoolableObject::SetPoolKey);
  registry.Class<nObjectPool>("VandrelGames.nObjectPool")
      .Base<engine::Component>()
      .Field("poolRoot", &nObjectPool::poolRoot)
      .Field("poolableObject", &nObjectPool::poolableObject)
      .Field("poolKey", &nObjectPool::poolKey)
      .Field("initailSize", &nObjectPool::initailSize)
      .Field("autoInit", &nObjectPool::autoInit)
      .Field("stayTransform", &nObjectPool::stayTransform);
  registry.Class<ObjectPoolManager>("VandrelGames.ObjectPoolManager")
      .Base<engine::Component>()
      .StaticField("DEFAULT_POOL_SIZE", &ObjectPoolManager::DEFAULT_POOL_SIZE);
}

void RegisterMotion(engine::TypeRegistry& registry) {
  registry.Class<PerlinShaker>("VandrelGames.PerlinShaker").Base<engine::Component>();
  registry.Class<TraceBehaviour>("VandrelGames.TraceBehaviour")
      .Base<PoolableObject>()
      .Field("explodeForceRandomRange", &TraceBehaviour::explodeForceRandomRange)
      .Field("acc_ad", &TraceBehaviour::acc_ad)
      .Field("acc", &TraceBehaviour::acc)
      .Field("currentAcc", &TraceBehaviour::currentAcc)
      .Field("is2D", &TraceBehaviour::is2D)
      .Field("destroyRange", &TraceBehaviour::destroyRange)
      .Field("smoothFactor", &TraceBehaviour::smoothFactor);
}

}  // namespace

void RegisterPoolTypes(engine::TypeRegistry& registry) {
  registry.Class<TransformCacheBase>("VandrelGames.TransformCacheBase")
      .Base<engine::Component>()
      .Property("transformCache", [](TransformCacheBase& self) -> engine::Transform& {
        return self.transformCache();
      });
  RegisterPools(registry);
  RegisterMotion(registry);
}

}  // namespace util

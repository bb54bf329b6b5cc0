#include "utility/ObjectPoolManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "utility/PoolSupport.h"

namespace util {

namespace {

// A template lives outside every loaded scene; its pool is keyed by its own id.
std::int32_t KeyOf(const PoolableObject& poolableObject) {
  const engine::Scene* scene = poolableObject.sceneObject().scene();
  if (scene == nullptr || !scene->isLoaded()) return poolableObject.GetInstanceID();
  return poolableObject.poolKey();
}

}  // namespace

nObjectPool& ObjectPoolManager::GetObjectPool(PoolableObject& poolableObject) {
  const auto found = PoolDict.find(KeyOf(poolableObject));
  if (found != PoolDict.end()) {
    if (nObjectPool* pool = found->second.get()) return *pool;
  }
  return CreateNewObjectPool(poolableObject, DEFAULT_POOL_SIZE);
}

PoolableObject& ObjectPoolManager::GetObject(PoolableObject& poolableObject, engine::Vector3 pos,
                                             engine::Quaternion rot, engine::Transform* parent) {
  return GetObjectPool(poolableObject).ReUse(pos, rot, parent);
}

nObjectPool& ObjectPoolManager::CreateNewObjectPool(PoolableObject& refIPoolable,
                                                    std::int32_t size) {
  PoolSupport::CheckSize(size);
  nObjectPool& pool = Instance().sceneObject().AddComponent<nObjectPool>();
  // Listed under the key Init gives it before its copies are made, so their hooks find it.
  const std::int32_t key = refIPoolable.GetInstanceID();
  PoolDict[key] = pool;
  try {
    pool.Init(refIPoolable, size);
  } catch (...) {
    PoolDict.erase(key);
    throw;
  }
  engine::Log::Info("[PoolManager][CreateNewPool] 創建新池: " + std::to_string(pool.poolKey),
                    &pool);
  PoolDict[pool.poolKey] = pool;
  return pool;
}

}  // namespace util

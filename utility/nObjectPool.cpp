#include "utility/nObjectPool.h"

#include <string>

#include "engine/core/Errors.h"
#include "utility/PoolSupport.h"
#include "utility/Yielders.h"

namespace util {

nObjectPool::nObjectPool(const nObjectPool& other)
    : Component(other),
      poolableObject(other.poolableObject),
      poolKey(other.poolKey),
      initailSize(other.initailSize),
      autoInit(other.autoInit),
      stayTransform(other.stayTransform) {}

void nObjectPool::OnCreated() {
  if (autoInit) Init();
}

void nObjectPool::Init() {
  PoolableObject* original = poolableObject.get();
  if (original == nullptr)
    throw engine::InvalidOperationError("The pool on '" + name() + "' has no template to copy");
  Init(*original, initailSize);
}

void nObjectPool::Init(PoolableObject& obj, std::int32_t size) {
  PoolSupport::CheckSize(size);
  poolableObject = obj;
  initailSize = size;
  poolKey = obj.GetInstanceID();
  engine::SceneObject& root = PoolSupport::CreatePoolRoot(
      *this, "Pool_" + obj.name() + "_" + std::to_string(poolKey), stayTransform);
  poolRoot = root;
  ReserveFor(owned_ + static_cast<std::size_t>(size));
  for (std::int32_t i = 0; i < size; ++i) {
    PoolableObject& copy = NewOne();
    const engine::Ref<PoolableObject> held(copy);
    // A hook of its making may have sent it back already; it is free once.
    if (m_pool.Contains(held)) continue;
    m_pool.Enqueue(held);
    copy.sceneObject().SetActive(false);
    if (held) Park(copy, root);
  }
}

PoolableObject& nObjectPool::NewOne() {
  engine::SceneObject& root = PoolSupport::RequireRoot(poolRoot);
  PoolableObject* original = poolableObject.get();
  if (original == nullptr)
    throw engine::InvalidOperationError("The pool on '" + name() + "' has no template to copy");
  // The copy carries this pool's key from birth, so a hook that runs while it is being made
  // (an enable hook scheduling RecoverSelf) finds this pool instead of making one per copy.
  // The template gets its own key back afterwards.
  struct KeyLoan {
    engine::Ref<PoolableObject> source;
    std::int32_t key;
    ~KeyLoan() {
      if (PoolableObject* still = source.get()) still->SetPoolKey(key);
    }
  } loan{*original, original->poolKey()};
  original->SetPoolKey(poolKey);
  PoolableObject& copy = engine::SceneObject::Instantiate(*original);
  ReserveFor(++owned_);
  copy.transformCache().SetParent(&root.transform());
  copy.SetPoolKey(poolKey);
  return copy;
}

PoolableObject& nObjectPool::ReUse(engine::Vector3 position, engine::Quaternion rotation,
                                   engine::Transform* parent) {
  PoolableObject* copy = TakeFree();
  if (copy == nullptr) {
    copy = &NewOne();
    // A hook of its making may have sent it back already: hand out a free copy, not one
    // that is free and out at once.
    if (m_pool.Contains(*copy)) {
      if (PoolableObject* free = TakeFree()) copy = free;
    }
  }
  engine::Transform& place = copy->transformCache();
  place.SetPositionAndRotation(position, rotation);
  try {
    place.SetParent(parent, true);
  } catch (...) {
    // A parent that cannot take it leaves the copy free instead of lost.
    m_pool.Enqueue(*copy);
    copy->sceneObject().SetActive(false);
    throw;
  }
  const engine::Ref<PoolableObject> held(copy);
  // Listed before it wakes, so a hook that recovers it at once finds it handed out.
  m_pool_using.Add(held);
  copy->sceneObject().SetActive(true);
  if (held && m_pool_using.Contains(held)) copy->OnReUse();
  return *copy;
}

void nObjectPool::Recovery(PoolableObject& poolableObject) {
  const engine::Ref<PoolableObject> held(poolableObject);
  if (m_pool.Contains(held)) return;
  engine::SceneObject& root = PoolSupport::RequireRoot(poolRoot);
  m_pool_using.Remove(held);
  m_pool.Enqueue(held);
  poolableObject.sceneObject().SetActive(false);
  if (held && Park(poolableObject, root)) poolableObject.OnRecovery();
}

engine::RoutineHandle nObjectPool::Recovery(PoolableObject& poolableObject, float sec) {
  return StartRoutine(RecoverAfter(poolableObject, PoolSupport::RecoveryDelay(sec)));
}

engine::Enumerator nObjectPool::RecoverAfter(engine::Ref<PoolableObject> poolableObject,
                                             float sec) {
  co_yield *Yielders::GetWaitForSeconds(sec);
  if (PoolableObject* object = poolableObject.get()) Recovery(*object);
}

void nObjectPool::RecoveryAll() {
  // The pass works on its own list: hooks that hand copies out meanwhile add to a fresh one.
  RefSet<engine::Ref<PoolableObject>> pass;
  pass.Swap(m_pool_using);
  engine::SceneObject* root = poolRoot.get();
  for (const engine::Ref<PoolableObject>& item : pass.items()) {
    PoolableObject* copy = item.get();
    if (copy == nullptr) {
      PoolSupport::WarnDestroyedInUse(poolRoot, *this);
      continue;
    }
    // A hook earlier in the pass may have recovered it already.
    if (m_pool.Contains(item)) continue;
    m_pool.Enqueue(item);
    copy->sceneObject().SetActive(false);
    if (root != nullptr && item) Park(*copy, *root);
  }
  pass.Clear();
  if (m_pool_using.empty()) m_pool_using.Swap(pass);
}

bool nObjectPool::Park(PoolableObject& copy, engine::SceneObject& root) {
  if (m_pool_using.Contains(copy)) return false;
  copy.transformCache().SetParent(&root.transform());
  return true;
}

PoolableObject* nObjectPool::TakeFree() {
  while (!m_pool.empty()) {
    PoolableObject* copy = m_pool.Dequeue().get();
    // A free copy destroyed by someone else is dropped rather than handed out.
    if (copy != nullptr && !copy->sceneObject().dying()) return copy;
  }
  return nullptr;
}

void nObjectPool::ReserveFor(std::size_t owned) {
  if (owned <= m_pool_using.capacity()) return;
  const std::size_t capacity = owned * 2;
  m_pool.Reserve(capacity);
  m_pool_using.Reserve(capacity);
}

}  // namespace util

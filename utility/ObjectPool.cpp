#include "utility/ObjectPool.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "utility/PoolSupport.h"
#include "utility/Yielders.h"

namespace util {

ObjectPool::ObjectPool(const ObjectPool& other)
    : Component(other),
      template_(other.template_),
      initailSize(other.initailSize),
      autoInit(other.autoInit),
      stayTransform(other.stayTransform) {}

void ObjectPool::OnCreated() {
  if (autoInit) Init();
}

void ObjectPool::Init() {
  engine::SceneObject* original = template_.get();
  if (original == nullptr)
    throw engine::InvalidOperationError("The pool on '" + name() + "' has no template to copy");
  Init(*original, initailSize);
}

void ObjectPool::Init(engine::SceneObject& obj, std::int32_t size) {
  PoolSupport::CheckSize(size);
  template_ = obj;
  initailSize = size;
  engine::SceneObject& root =
      PoolSupport::CreatePoolRoot(*this, "Pool_" + obj.name(), stayTransform);
  poolRoot = root;
  ReserveFor(owned_ + static_cast<std::size_t>(size));
  for (std::int32_t i = 0; i < size; ++i) {
    engine::SceneObject& copy = engine::SceneObject::Instantiate(obj);
    ++owned_;
    m_pool.Enqueue(copy);
    copy.SetActive(false);
    copy.transform().SetParent(&root.transform());
  }
}

engine::SceneObject& ObjectPool::ReUse(engine::Vector3 position, engine::Quaternion rotation) {
  engine::SceneObject* copy = TakeFree();
  if (copy == nullptr) copy = &NewCopy(PoolSupport::RequireRoot(poolRoot));
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  // Listed before it wakes, so a hook that recovers it at once finds it handed out.
  m_pool_using.Add(*copy);
  copy->SetActive(true);
  return *copy;
}

void ObjectPool::Recovery(engine::SceneObject& recovery) {
  engine::SceneObject& root = PoolSupport::RequireRoot(poolRoot);
  const engine::Ref<engine::SceneObject> object(recovery);
  m_pool_using.Remove(object);
  m_pool.Enqueue(object);
  recovery.SetActive(false);
  // A disable hook may have handed it out again; then it stays where its new user put it.
  if (!object || m_pool_using.Contains(object)) return;
  recovery.transform().SetParent(&root.transform());
}

engine::RoutineHandle ObjectPool::Recovery(engine::SceneObject& recovery, float sec) {
  return StartRoutine(RecoverAfter(recovery, PoolSupport::RecoveryDelay(sec)));
}

engine::Enumerator ObjectPool::RecoverAfter(engine::Ref<engine::SceneObject> recovery, float sec) {
  co_yield *Yielders::GetWaitForSeconds(sec);
  if (engine::SceneObject* object = recovery.get()) Recovery(*object);
}

void ObjectPool::RecoveryAll() {
  // The pass works on its own list: hooks that hand copies out meanwhile add to a fresh one.
  RefSet<engine::Ref<engine::SceneObject>> pass;
  pass.Swap(m_pool_using);
  engine::SceneObject* root = poolRoot.get();
  for (const engine::Ref<engine::SceneObject>& item : pass.items()) {
    engine::SceneObject* object = item.get();
    if (object == nullptr) {
      PoolSupport::WarnDestroyedInUse(poolRoot, *this);
      continue;
    }
    m_pool.Enqueue(item);
    object->SetActive(false);
    if (root != nullptr && item && !m_pool_using.Contains(item))
      object->transform().SetParent(&root->transform());
  }
  pass.Clear();
  if (m_pool_using.empty()) m_pool_using.Swap(pass);
}

engine::SceneObject& ObjectPool::NewCopy(engine::SceneObject& root) {
  engine::SceneObject* original = template_.get();
  if (original == nullptr)
    throw engine::InvalidOperationError("The pool on '" + name() + "' has no template to copy");
  engine::SceneObject& copy = engine::SceneObject::Instantiate(*original);
  ReserveFor(++owned_);
  copy.transform().SetParent(&root.transform());
  return copy;
}

engine::SceneObject* ObjectPool::TakeFree() {
  while (!m_pool.empty()) {
    engine::SceneObject* copy = m_pool.Dequeue().get();
    // A free copy destroyed by someone else is dropped rather than handed out.
    if (copy != nullptr && !copy->dying()) return copy;
  }
  return nullptr;
}

void ObjectPool::ReserveFor(std::size_t owned) {
  if (owned <= m_pool_using.capacity()) return;
  const std::size_t capacity = owned * 2;
  m_pool.Reserve(capacity);
  m_pool_using.Reserve(capacity);
  // Copies coming home are re-parented to the root: its child list keeps room for them all.
  if (engine::SceneObject* root = poolRoot.get()) {
    root->transform().ReserveChildren(static_cast<int>(capacity));
  }
}

}  // namespace util

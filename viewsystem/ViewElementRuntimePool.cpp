/*
 * Hands out instances of view element templates and takes them back for reuse. A request takes
 * from the free queue of its template or makes a new instance; an element that has left goes into
 * recycleQueue, and a routine later moves it to the free queue named by its PoolKey. Unique
 * templates bypass both queues: their instance stays in uniqueVeDicts and is merely switched off.
 * Init has to run before the first request if new instances are to wait under the holder.
 */
#include "viewsystem/ViewElementRuntimePool.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

void ViewElementRuntimePool::Init(ViewElementPool& hierachyPool) {
  _hierachyPool = hierachyPool;
  init = true;
}

std::int32_t ViewElementRuntimePool::TemplateKey(const ViewElement& source) {
  return source.GetInstanceID();
}

engine::Transform* ViewElementRuntimePool::HolderTransform() const {
  return _hierachyPool ? &_hierachyPool->transform() : nullptr;
}

// Doubling keeps regrowth rare while instances are made one at a time: with capacity 8 a count of
// 9 reserves 16, and with capacity 0 a count of 1 reserves 1.
void ViewElementRuntimePool::ReserveFor(util::RingQueue<engine::Ref<ViewElement>>& queue,
                                        std::size_t count) {
  if (count > queue.capacity()) queue.Reserve(std::max(count, queue.capacity() * 2));
}

ViewElement& ViewElementRuntimePool::MakeInstance(ViewElement& source) {
  engine::Transform* holder = HolderTransform();
  ViewElement& instance = engine::SceneObject::Instantiate(source, holder);
  // Room for every instance under the holder, so taking one back never grows its child list.
  if (holder != nullptr) holder->ReserveChildren(static_cast<int>(++madeCount_));
  instance.sceneObject().SetActive(false);
  instance.SetName(source.name());
  // The instance has an identity number of its own, so the template's is stored on it;
  // RecoveryViewElement finds the free queue by it.
  instance.PoolKey = TemplateKey(source);
  if (!source.IsUnique) {
    ReserveFor(recycleQueue, ++instanceCount_);
    ReserveFor(veDicts[instance.PoolKey], ++templateInstanceCounts_[instance.PoolKey]);
  }
  return instance;
}

ViewElement* ViewElementRuntimePool::RequestViewElement(ViewElement& source) {
  const std::int32_t key = TemplateKey(source);
  if (source.IsUnique) {
    const auto found = uniqueVeDicts.find(key);
    // A destroyed instance leaves an empty reference, which fails this test, so a new one is made
    // and replaces it.
    if (found != uniqueVeDicts.end() && found->second) return found->second.get();
    ViewElement& made = MakeInstance(source);
    uniqueVeDicts[key] = made;
    return &made;
  }
  util::RingQueue<engine::Ref<ViewElement>>& free = veDicts[key];
  // Each entry looked at leaves the queue. With a destroyed, a shown and an idle instance waiting,
  // the third is returned and the queue ends empty.
  while (!free.empty()) {
    const engine::Ref<ViewElement> next = free.Dequeue();
    // An instance shown again since it came back (its owner kept it) is not free: it goes
    // back to the pool when it leaves again.
    if (next && !next->IsShowed()) {
      next->PoolKey = key;
      return next.get();
    }
  }
  return &MakeInstance(source);
}

ViewElement* ViewElementRuntimePool::PrewarmUniqueViewElement(ViewElement& source) {
  if (!source.IsUnique) {
    ViewSystemLog::LogWarning("The ViewElement trying to Prewarm is not an unique ViewElement");
    return nullptr;
  }
  const std::int32_t key = TemplateKey(source);
  const auto found = uniqueVeDicts.find(key);
  if (found != uniqueVeDicts.end() && found->second) {
    ViewSystemLog::LogWarning("ViewElement " + source.name() + " has been prewarmed");
    return found->second.get();
  }
  ViewElement& made = MakeInstance(source);
  uniqueVeDicts[key] = made;
  return &made;
}

void ViewElementRuntimePool::QueueViewElementToRecovery(ViewElement& toRecovery) {
  if (engine::Transform* holder = HolderTransform()) toRecovery.transform().SetParent(holder, true);
  if (toRecovery.IsUnique) {
    RecoveryViewElement(toRecovery);
    return;
  }
  const engine::Ref<ViewElement> element(toRecovery);
  // One entry per instance keeps the queue within the room that MakeInstance reserved from
  // instanceCount_.
  if (!recycleQueue.Contains(element)) recycleQueue.Enqueue(element);
}

void ViewElementRuntimePool::RecoveryViewElement(ViewElement& toRecovery) {
  if (toRecovery.IsUnique) {
    toRecovery.sceneObject().SetActive(false);
    return;
  }
  const auto free = veDicts.find(toRecovery.PoolKey);
  if (free == veDicts.end()) {
    ViewSystemLog::LogWarning(
        "Cannot find pool of ViewElement " + toRecovery.name() + ", Destroy directly.",
        &toRecovery);
    engine::Destroy(toRecovery.sceneObject());
    return;
  }
  // Switching the object off can run hooks that destroy the element, so a reference is taken
  // before and tested after.
  engine::Ref<ViewElement> element(toRecovery);
  toRecovery.sceneObject().SetActive(false);
  // An element recovered twice must not be handed out twice.
  if (element && !free->second.Contains(element)) free->second.Enqueue(element);
}

engine::RoutineHandle ViewElementRuntimePool::RecoveryQueuedViewElement(bool force) {
  return StartRoutine(RecoveryQueuedViewElementRunner(force));
}

engine::Enumerator ViewElementRuntimePool::RecoveryQueuedViewElementRunner(bool force) {
  // Recovering an element can run code that destroys this pool, so self is tested before
  // recycleQueue is read again.
  const engine::Ref<ViewElementRuntimePool> self(this);
  // Fixed once at the start: twelve queued elements go 5, 5 and 2 over three passes, or all in the
  // first when forced. Elements skipped because they are shown again count towards the batch too.
  const std::size_t batch =
      force ? recycleQueue.size() : static_cast<std::size_t>(maxRecoveryPerFrame);
  while (self && !recycleQueue.empty()) {
    for (std::size_t i = 0; i < batch && self && !recycleQueue.empty(); ++i) {
      const engine::Ref<ViewElement> next = recycleQueue.Dequeue();
      // Shown again while it waited: it stays on screen and is queued again when it leaves.
      if (next && !next->IsShowed()) RecoveryViewElement(*next);
    }
    co_yield nullptr;
  }
}

}  // namespace vs

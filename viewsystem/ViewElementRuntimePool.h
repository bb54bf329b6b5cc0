#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "utility/RingQueue.h"

namespace vs {

class ViewElement;
class ViewElementPool;

// The pool of view element instances, one per controller, on the controller's object. Free
// instances wait deactivated under the holder (ViewElementPool); a unique template has exactly
// one instance, shared by every page that uses it. Elements that have left are queued and
// recovered a few per frame.
class ViewElementRuntimePool : public engine::Component {
 public:
  static constexpr std::int32_t maxRecoveryPerFrame = 5;

  // Stores the holder that free instances wait under.
  void Init(ViewElementPool& hierachyPool);

  // An instance of the template `source`: inactive, unless it is a unique instance that is
  // already on screen.
  ViewElement* RequestViewElement(ViewElement& source);
  // The unique instance of `source`, made now if needed; nullptr for a non-unique template.
  ViewElement* PrewarmUniqueViewElement(ViewElement& source);
  // Hands an element back once its leave has finished: unique ones at once, others queued.
  void QueueViewElementToRecovery(ViewElement& toRecovery);
  // Puts an element back among the free instances now.
  void RecoveryViewElement(ViewElement& toRecovery);
  // Starts the recovery of the queued elements on this component (at most
  // maxRecoveryPerFrame a frame unless forced); wait on the handle for the queue to empty.
  engine::RoutineHandle RecoveryQueuedViewElement(bool force = false);
  engine::Enumerator RecoveryQueuedViewElementRunner(bool force);

  // Template identity: the template element's identity number.
  static std::int32_t TemplateKey(const ViewElement& source);

  bool init = false;
  engine::Ref<ViewElementPool> _hierachyPool;
  // Each free queue is reserved for every instance of its template made, like recycleQueue.
  std::unordered_map<std::int32_t, util::RingQueue<engine::Ref<ViewElement>>> veDicts;
  std::unordered_map<std::int32_t, engine::Ref<ViewElement>> uniqueVeDicts;
  // Reserved for every non-unique instance made, so queueing them never allocates.
  util::RingQueue<engine::Ref<ViewElement>> recycleQueue;

 private:
  // Non-unique instances made so far: the most that can wait in recycleQueue at once.
  std::size_t instanceCount_ = 0;
  // Instances made so far, unique ones included: all of them may wait under the holder at once.
  std::size_t madeCount_ = 0;
  // Non-unique instances made so far, by template.
  std::unordered_map<std::int32_t, std::size_t> templateInstanceCounts_;
  static void ReserveFor(util::RingQueue<engine::Ref<ViewElement>>& queue, std::size_t count);
  // A new inactive instance under the holder, named as the template.
  ViewElement& MakeInstance(ViewElement& source);
  engine::Transform* HolderTransform() const;
};

}  // namespace vs

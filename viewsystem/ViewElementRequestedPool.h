#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "viewsystem/ViewElement.h"

namespace engine {
class Transform;
}

namespace vs {

class ViewElementRuntimePool;

// Hands out instances of one template outside pages (code that makes elements by hand) and
// takes them back.
class ViewElementRequestedPool {
 public:
  explicit ViewElementRequestedPool(ViewElement& templateElement);
  ViewElementRequestedPool(ViewElement& templateElement,
                           std::function<void(ViewElement&)> recoveryAction);

  // The front end of a template, made (without recovery callback) on first use.
  static ViewElementRequestedPool& GetPool(ViewElement& templateElement);

  // The controller's pool.
  static ViewElementRuntimePool* runtimePool();

  // An instance shown at once under `root`; nullptr without a runtime pool or template.
  ViewElement* Request(engine::Transform& root);
  template <class T>
  T* Request(engine::Transform& root);

  // Makes a handed-out element leave (it goes back to the pool) and calls recoveryAction.
  void Recovery(ViewElement& ve, bool ignoreTransition = true);
  // The same for every handed-out element, oldest first.
  void RecoveryAll(bool ignoreTransition = true);
  // Starts the pool's recovery of its queued elements, forced.
  void RecoveryQueuedItems();
  int GetCurrentInUseViewElementCount() const;

  static inline std::unordered_map<std::int32_t, std::unique_ptr<ViewElementRequestedPool>>
      requestPoolCache;

  std::deque<engine::Ref<ViewElement>> viewElementQueue;
  engine::Ref<ViewElement> templateElement;
  std::function<void(ViewElement&)> recoveryAction;

 private:
  void GiveBack(ViewElement& ve, bool ignoreTransition);
};

template <class T>
T* ViewElementRequestedPool::Request(engine::Transform& root) {
  ViewElement* element = Request(root);
  return element != nullptr ? element->GetComponent<T>() : nullptr;
}

}  // namespace vs

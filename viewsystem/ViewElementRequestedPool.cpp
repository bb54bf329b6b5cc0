/*
 * Lends out instances of one template and remembers them until they are taken back. Request draws
 * an element from the runtime pool, shows it and queues it; recovery takes it off the queue, makes
 * it leave and then calls the recovery callback. GetPool shares one such front end per template
 * through a static cache.
 */
#include "viewsystem/ViewElementRequestedPool.h"

#include <algorithm>
#include <utility>

#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace vs {

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement& templateElement)
    : templateElement(templateElement) {}

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement& templateElement,
                                                   std::function<void(ViewElement&)> recoveryAction)
    : templateElement(templateElement), recoveryAction(std::move(recoveryAction)) {}

ViewElementRequestedPool& ViewElementRequestedPool::GetPool(ViewElement& templateElement) {
  const std::int32_t key = ViewElementRuntimePool::TemplateKey(templateElement);
  std::unique_ptr<ViewElementRequestedPool>& cached = requestPoolCache[key];
  // An identity number can come back once its template is gone; that front end is stale.
  if (cached == nullptr || cached->templateElement.get() != &templateElement) {
    // This destroys the old front end with its queue, so references to it end here.
    cached = std::make_unique<ViewElementRequestedPool>(templateElement);
  }
  return *cached;
}

ViewElementRuntimePool* ViewElementRequestedPool::runtimePool() {
  return ViewElement::runtimePool.get();
}

ViewElement* ViewElementRequestedPool::Request(engine::Transform& root) {
  ViewElementRuntimePool* pool = runtimePool();
  if (pool == nullptr || !templateElement) return nullptr;
  ViewElement* element = pool->RequestViewElement(*templateElement);
  if (element == nullptr) return nullptr;
  // Showing the element can run code that destroys it; this reference reveals that before the
  // element is queued or returned.
  const engine::Ref<ViewElement> handedOut(element);
  element->ChangePage(true, &root, nullptr, 0, 0.0f, 0.0f, false, false);
  if (!handedOut) return nullptr;
  viewElementQueue.push_back(handedOut);
  return element;
}

void ViewElementRequestedPool::GiveBack(ViewElement& ve, bool ignoreTransition) {
  const engine::Ref<ViewElement> element(ve);
  ve.ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, ignoreTransition, false);
  if (recoveryAction && element) recoveryAction(*element);
}

// An element that is not in the queue is still made to leave and reported to the callback.
void ViewElementRequestedPool::Recovery(ViewElement& ve, bool ignoreTransition) {
  const auto found =
      std::find(viewElementQueue.begin(), viewElementQueue.end(), engine::Ref<ViewElement>(ve));
  if (found != viewElementQueue.end()) viewElementQueue.erase(found);
  GiveBack(ve, ignoreTransition);
}

void ViewElementRequestedPool::RecoveryAll(bool ignoreTransition) {
  // Each entry is popped before its callback runs, so the callback may use this object. An element
  // it requests joins the end of the queue and is recovered by the same loop.
  while (!viewElementQueue.empty()) {
    const engine::Ref<ViewElement> next = viewElementQueue.front();
    viewElementQueue.pop_front();
    if (next) GiveBack(*next, ignoreTransition);
  }
}

void ViewElementRequestedPool::RecoveryQueuedItems() {
  if (ViewElementRuntimePool* pool = runtimePool()) pool->RecoveryQueuedViewElement(true);
}

int ViewElementRequestedPool::GetCurrentInUseViewElementCount() const {
  // Destroyed elements can still have entries in the queue, so only live references count.
  return static_cast<int>(std::count_if(viewElementQueue.begin(), viewElementQueue.end(),
                                        [](const engine::Ref<ViewElement>& ve) { return !!ve; }));
}

}  // namespace vs

/*
 * Holds the fields of a page request and sends them through the derived class's _Show. Reset
 * installs a completion that hands the changer back to its pool, and RequestCompletion swaps it
 * for an owning one when the request is sent.
 */
#include "viewsystem/PageChanger.h"

#include <utility>

#include "engine/routine/FramePoolAllocator.h"
#include "utility/WaitForStandardWait.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

// Held weakly because the changer stores this callback itself: a shared_ptr would form a cycle and
// the changer would never be freed.
void PageChanger::ReturnToPool::operator()() const {
  if (std::shared_ptr<PageChanger> self = changer.lock()) ViewControllerBase::RecoveryChanger(self);
}

void PageChanger::Reset() {
  _OnStart = nullptr;
  _OnChanged = nullptr;
  _OnComplete = ReturnToPool{weak_from_this()};
  _targetPage.clear();
  _ignoreTimeScale = true;
  _waitPreviousPageFinish = false;
}

PageChanger& PageChanger::SetPage(std::string targetPageName) {
  _targetPage = std::move(targetPageName);
  return *this;
}

PageChanger& PageChanger::OnStart(Callback cb) {
  _OnStart = std::move(cb);
  return *this;
}

PageChanger& PageChanger::OnChanged(Callback cb) {
  _OnChanged = std::move(cb);
  return *this;
}

PageChanger& PageChanger::OnComplete(Callback cb) {
  _OnComplete = std::move(cb);
  return *this;
}

PageChanger& PageChanger::SetWaitPreviousPageFinish(bool wait) {
  _waitPreviousPageFinish = wait;
  return *this;
}

PageChanger& PageChanger::SetIgnoreTimeScale(bool ignoreTimeScale) {
  _ignoreTimeScale = ignoreTimeScale;
  return *this;
}

engine::RoutineHandle PageChanger::Show() {
  return _Show();
}

// The argument only selects the overload; its value is not read.
std::shared_ptr<util::WaitForStandardWait> PageChanger::Show(bool /*customYieldInstruction*/) {
  engine::RoutineHandle handle = _Show();
  ViewControllerBase* controller = Controller();
  if (controller == nullptr) return nullptr;
  return std::allocate_shared<util::WaitForStandardWait>(
      engine::FramePoolAllocator<util::WaitForStandardWait>(), *controller, std::move(handle));
}

PageChanger::Callback PageChanger::RequestCompletion() {
  const ReturnToPool* pooling = _OnComplete.target<ReturnToPool>();
  // A callback set by the user is passed on as it is, and then nothing here keeps the changer
  // alive.
  if (pooling == nullptr) return _OnComplete;
  std::shared_ptr<PageChanger> self = pooling->changer.lock();
  if (self == nullptr) return nullptr;
  // The capture owns the changer, so the caller may drop its own pointer straight after Show.
  return [self = std::move(self)] { ViewControllerBase::RecoveryChanger(self); };
}

ViewControllerBase* PageChanger::Controller() {
  ViewControllerBase* controller = _viewController.get();
  if (controller == nullptr) ViewSystemLog::LogError("No ViewController for the page changer");
  return controller;
}

}  // namespace vs

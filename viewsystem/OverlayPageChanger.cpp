/*
 * Builds an overlay request by chained calls and sends it to the controller as a show or as a
 * leave. The setters repeated from the base return the overlay type, so overlay-only setters can
 * follow them in a chain. Both ways of sending copy the fields into the call and pass
 * RequestCompletion, which keeps a pooled changer alive until the request completes.
 */
#include "viewsystem/OverlayPageChanger.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/routine/FramePoolAllocator.h"
#include "utility/WaitForStandardWait.h"
#include "viewsystem/ViewControllerBase.h"

namespace vs {

std::shared_ptr<OverlayPageChanger> OverlayPageChanger::Create(
    const engine::Ref<ViewControllerBase>& controller) {
  // Made whenever no pooled changer is free: from the frame pool.
  auto changer = std::allocate_shared<OverlayPageChanger>(
      engine::FramePoolAllocator<OverlayPageChanger>(), Key());
  _viewController = controller;
  // Has to follow allocate_shared: the pooling completion takes weak_from_this, which is empty
  // until a shared_ptr owns the changer.
  changer->Reset();
  return changer;
}

void OverlayPageChanger::Reset() {
  PageChanger::Reset();
  _replayWhileSamePage = false;
  _ignoreTransition = false;
  _tweenTime = 0.4f;
}

OverlayPageChanger& OverlayPageChanger::SetPage(std::string targetPageName) {
  PageChanger::SetPage(std::move(targetPageName));
  return *this;
}

OverlayPageChanger& OverlayPageChanger::OnStart(Callback cb) {
  PageChanger::OnStart(std::move(cb));
  return *this;
}

OverlayPageChanger& OverlayPageChanger::OnComplete(Callback cb) {
  PageChanger::OnComplete(std::move(cb));
  return *this;
}

// Read by Leave alone, which passes it as waitForShowFinish; a show does not use it.
OverlayPageChanger& OverlayPageChanger::SetWaitPreviousPageFinish(bool wait) {
  PageChanger::SetWaitPreviousPageFinish(wait);
  return *this;
}

OverlayPageChanger& OverlayPageChanger::SetIgnoreTimeScale(bool ignoreTimeScale) {
  PageChanger::SetIgnoreTimeScale(ignoreTimeScale);
  return *this;
}

OverlayPageChanger& OverlayPageChanger::SetReplayWhileSamePage(bool replay) {
  _replayWhileSamePage = replay;
  return *this;
}

OverlayPageChanger& OverlayPageChanger::SetIgnoreTransition(bool ignoreTransition) {
  _ignoreTransition = ignoreTransition;
  return *this;
}

OverlayPageChanger& OverlayPageChanger::SetTweenTime(float tweenTime) {
  _tweenTime = tweenTime;
  return *this;
}

OverlayPageChanger& OverlayPageChanger::_OnChanged(Callback) {
  throw engine::InvalidOperationError("Overpage doesn't have callback of OnChanged.");
}

engine::RoutineHandle OverlayPageChanger::_Show() {
  ViewControllerBase* controller = Controller();
  if (controller == nullptr) return {};
  // The qualifier is needed: in this class the bare name _OnChanged finds the throwing method,
  // which hides the base field.
  return controller->ShowOverlayViewPage(_targetPage, _replayWhileSamePage, _OnStart,
                                         PageChanger::_OnChanged, RequestCompletion(),
                                         _ignoreTimeScale);
}

engine::RoutineHandle OverlayPageChanger::Leave() {
  ViewControllerBase* controller = Controller();
  if (controller == nullptr) return {};
  return controller->LeaveOverlayViewPage(_targetPage, _tweenTime, RequestCompletion(),
                                          _ignoreTransition, _ignoreTimeScale,
                                          _waitPreviousPageFinish);
}

// The argument only selects this overload, so true and false do the same. The request is sent
// before the wait object is made, and the result is null when there is no controller.
std::shared_ptr<util::WaitForStandardWait> OverlayPageChanger::Leave(
    bool /*customYieldInstruction*/) {
  engine::RoutineHandle handle = Leave();
  ViewControllerBase* controller = Controller();
  if (controller == nullptr) return nullptr;
  return std::allocate_shared<util::WaitForStandardWait>(
      engine::FramePoolAllocator<util::WaitForStandardWait>(), *controller, std::move(handle));
}

}  // namespace vs

/*
 * Collects the settings of a full page change and passes them to the view controller. The setters
 * forward to PageChanger but return this type, so a call chain keeps it. _Show then reads the
 * collected page, callbacks and flags and starts the change.
 */
#include "viewsystem/FullPageChanger.h"

#include <utility>

#include "engine/routine/FramePoolAllocator.h"
#include "viewsystem/ViewControllerBase.h"

namespace vs {

std::shared_ptr<FullPageChanger> FullPageChanger::Create(
    const engine::Ref<ViewControllerBase>& controller) {
  // Made whenever no pooled changer is free: from the frame pool.
  auto changer =
      std::allocate_shared<FullPageChanger>(engine::FramePoolAllocator<FullPageChanger>(), Key());
  // Stored before Reset runs on the new changer.
  _viewController = controller;
  changer->Reset();
  return changer;
}

FullPageChanger& FullPageChanger::SetPage(std::string targetPageName) {
  PageChanger::SetPage(std::move(targetPageName));
  return *this;
}

FullPageChanger& FullPageChanger::OnStart(Callback cb) {
  PageChanger::OnStart(std::move(cb));
  return *this;
}

FullPageChanger& FullPageChanger::OnChanged(Callback cb) {
  PageChanger::OnChanged(std::move(cb));
  return *this;
}

FullPageChanger& FullPageChanger::OnComplete(Callback cb) {
  PageChanger::OnComplete(std::move(cb));
  return *this;
}

engine::RoutineHandle FullPageChanger::_Show() {
  ViewControllerBase* controller = Controller();
  // Without a controller the caller gets an empty handle, and RequestCompletion is not called.
  if (controller == nullptr) return {};
  return controller->ChangePage(_targetPage, _OnStart, _OnChanged, RequestCompletion(),
                                _waitPreviousPageFinish, _ignoreTimeScale);
}

}  // namespace vs

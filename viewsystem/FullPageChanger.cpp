#include "viewsystem/FullPageChanger.h"

#include <utility>

#include "viewsystem/ViewControllerBase.h"

namespace vs {

std::shared_ptr<FullPageChanger> FullPageChanger::Create(
    const engine::Ref<ViewControllerBase>& controller) {
  std::shared_ptr<FullPageChanger> changer(new FullPageChanger());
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
  if (controller == nullptr) return {};
  return controller->ChangePage(_targetPage, _OnStart, _OnChanged, RequestCompletion(),
                                _waitPreviousPageFinish, _ignoreTimeScale);
}

}  // namespace vs

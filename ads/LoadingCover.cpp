#include "ads/LoadingCover.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/AdFactory.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/ViewControllerBase.h"

namespace ad {
namespace {

struct CoverState {
  // Ad requests between their OnBeforeAdShow and their OnAfterAdShow.
  int open = 0;
  // The controller the overlay was shown on, while it is up.
  engine::Ref<vs::ViewControllerBase> shownOn;
  bool warned = false;
};

CoverState& State() {
  static CoverState state;
  return state;
}

// The controller the page changers talk to, or nullptr with one warning until there is one.
vs::ViewControllerBase* Controller() {
  CoverState& state = State();
  if (vs::ViewControllerBase* controller = vs::ViewControllerBase::_incance.get()) {
    state.warned = false;
    return controller;
  }
  if (!state.warned) {
    state.warned = true;
    engine::Log::Warning(std::string("There is no view controller, so the overlay \"") +
                         LoadingCover::kPage + "\" does not cover the ads");
  }
  return nullptr;
}

void ShowLoading() {
  CoverState& state = State();
  if (state.open++ > 0) return;
  vs::ViewControllerBase* controller = Controller();
  if (controller == nullptr) return;
  const engine::RoutineHandle show =
      vs::ViewControllerBase::OverlayPageChanger()->SetPage(LoadingCover::kPage).Show();
  if (!show.empty()) state.shownOn = controller;
}

void LeaveLoading() {
  CoverState& state = State();
  if (state.open == 0 || --state.open > 0) return;
  const engine::Ref<vs::ViewControllerBase> shownOn = std::exchange(state.shownOn, nullptr);
  vs::ViewControllerBase* controller = Controller();
  if (controller == nullptr || controller != shownOn.get()) return;
  // A result can come before the overlay's show has finished: the leave waits for it.
  vs::ViewControllerBase::OverlayPageChanger()
      ->SetPage(LoadingCover::kPage)
      .SetWaitPreviousPageFinish(true)
      .Leave();
}

}  // namespace

void LoadingCover::Cover(AdFactory& factory) {
  static const std::function<void()> show = ShowLoading;
  static const std::function<void()> leave = LeaveLoading;
  State().open = 0;
  State().shownOn = nullptr;
  factory.OnBeforeAdShow.Add(show);
  factory.OnAfterAdShow.Add(leave);
}

}  // namespace ad

#pragma once

namespace vs {

struct ViewPage;
struct ViewState;

// Arguments of the view controller's events. Pages and states are the controller's records;
// an absent one is nullptr.
struct ViewStateEventArgs {
  ViewStateEventArgs(const ViewState* currentViewState, const ViewState* lastViewState)
      : currentViewState(currentViewState), lastViewState(lastViewState) {}
  const ViewState* currentViewState;
  const ViewState* lastViewState;
};

struct ViewPageEventArgs {
  ViewPageEventArgs(const ViewPage* currentViewPage, const ViewPage* lastViewPage)
      : currentViewPage(currentViewPage), lastViewPage(lastViewPage) {}
  const ViewPage* currentViewPage;
  const ViewPage* lastViewPage;
};

struct ViewPageTrisitionEventArgs {
  ViewPageTrisitionEventArgs(const ViewPage* viewPageWillLeave, const ViewPage* viewPageWillShow)
      : viewPageWillLeave(viewPageWillLeave), viewPageWillShow(viewPageWillShow) {}
  const ViewPage* viewPageWillLeave;
  const ViewPage* viewPageWillShow;
};

}  // namespace vs

#pragma once

namespace vs {

class ViewControllerBase;
struct ViewPage;

// The controller's navigation set-up for a page: links of its items, and of its state's items
// that the page names, after switching off navigation on everything else shown.
namespace ViewNavigation {

// Disables the current page's and every overlay's navigation, then applies the links of
// `vp`'s items and the page's links for the items of its state.
void SetUpNavigationOnViewPage(ViewControllerBase& controller, ViewPage& vp);
// Disables navigation on the elements of the current page, then of the current state.
void DisableCurrentPageNavigation(ViewControllerBase& controller);
// Disables navigation on the elements of every live overlay slot, page then state.
void DisableAllOverlayPageNavigation(ViewControllerBase& controller);

}  // namespace ViewNavigation

}  // namespace vs

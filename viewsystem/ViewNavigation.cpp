/*
 * Switches UI navigation over to one page. Navigation is first disabled on the current page, the
 * current state and the overlays, and then the links of the new page are applied, followed by
 * those it holds for items of its state. The work on each element is done by its
 * ViewRuntimeOverride, which is added on demand.
 */
#include "viewsystem/ViewNavigation.h"

#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewRuntimeOverride.h"

namespace vs::ViewNavigation {

namespace {

// The element's override component, added when missing; nullptr without an element.
ViewRuntimeOverride* OverrideOf(const ViewPageItem& item) {
  ViewElement* element = item.runtimeViewElement.get();
  if (element == nullptr) return nullptr;
  if (auto* existing = element->GetComponent<ViewRuntimeOverride>()) return existing;
  return &element->sceneObject().AddComponent<ViewRuntimeOverride>();
}

void Apply(const ViewPageItem& item, const std::vector<ViewElementNavigationData>& links) {
  // Leaving early avoids adding an override component to an element that has no links.
  if (links.empty()) return;
  if (ViewRuntimeOverride* override = OverrideOf(item)) override->ApplyNavigation(links);
}

void Disable(const View* view) {
  if (view == nullptr) return;
  for (const ViewPageItem& item : view->viewPageItems) {
    if (ViewRuntimeOverride* override = OverrideOf(item)) override->DisableNavigation();
  }
}

}  // namespace

void SetUpNavigationOnViewPage(ViewControllerBase& controller, ViewPage& vp) {
  // Disabling has to come first: the new page may be the current one or share elements with it,
  // and a later disable would switch off the links just applied.
  DisableCurrentPageNavigation(controller);
  DisableAllOverlayPageNavigation(controller);
  for (const ViewPageItem& item : vp.viewPageItems) Apply(item, item.navigationDatas);
  const auto state = controller.viewStates.find(vp.viewState);
  if (vp.viewState.empty() || state == controller.viewStates.end()) return;
  for (const ViewPageItem& item : state->second->viewPageItems) {
    // State items are matched by Id; one that the page does not name gets no links and stays as
    // the disabling left it.
    if (const auto* links = vp.FindStateNavigation(item.Id)) Apply(item, *links);
  }
}

void DisableCurrentPageNavigation(ViewControllerBase& controller) {
  Disable(controller.currentViewPage);
  Disable(controller.currentViewState);
}

void DisableAllOverlayPageNavigation(ViewControllerBase& controller) {
  for (const auto& [key, status] : controller.overlayPageStatusDict) {
    if (status == nullptr) continue;
    Disable(status->viewPage);
    Disable(status->viewState);
  }
}

}  // namespace vs::ViewNavigation

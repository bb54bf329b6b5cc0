// The parts of ViewElement that reach the element's run-time override component and its
// layout hooks.

#include <vector>

#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

void RefuseUntilOverridesExist(bool empty, const engine::Object* context) {
  if (!empty) {
    ViewSystemLog::LogError(
        "Run-time overrides are not available in this build; the list is skipped.", context);
  }
}

}  // namespace

void ViewElement::ApplyOverrides(
    const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
  RevertOverrides();
  RefuseUntilOverridesExist(overrideDatas.empty(), this);
}

void ViewElement::RevertOverrides() {}

void ViewElement::ApplyEvent(const std::vector<ViewElementEventData>& eventDatas) {
  RefuseUntilOverridesExist(eventDatas.empty(), this);
}

void ViewElement::ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas) {
  RefuseUntilOverridesExist(navigationDatas.empty(), this);
}

void ViewElement::ResetOverridesToDefault() {}

void ViewElement::ApplyMarginFixer() {}

}  // namespace vs

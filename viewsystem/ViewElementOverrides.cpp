// The parts of ViewElement that reach the element's run-time override component and its
// margin fixer.

#include <vector>

#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace vs {

ViewRuntimeOverride& ViewElement::runtimeOverride() {
  if (ViewRuntimeOverride* existing = ExistingOverride()) return *existing;
  ViewRuntimeOverride& added = sceneObject().AddComponent<ViewRuntimeOverride>();
  _runtimeOverride = added;
  return added;
}

ViewRuntimeOverride* ViewElement::ExistingOverride() {
  if (!_runtimeOverride) _runtimeOverride = GetComponent<ViewRuntimeOverride>();
  return _runtimeOverride.get();
}

void ViewElement::ApplyOverrides(
    const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
  RevertOverrides();
  if (!overrideDatas.empty()) runtimeOverride().ApplyOverride(overrideDatas);
}

// An element that never had an override component has nothing to revert, so none is added.
void ViewElement::RevertOverrides() {
  ViewRuntimeOverride* existing = ExistingOverride();
  if (existing == nullptr) return;
  // Writing the template values back may run hooks that destroy the override component.
  const engine::Ref<ViewRuntimeOverride> overrides(*existing);
  overrides->ClearAllEvent();
  overrides->ResetToDefaultValues();
  if (overrides) overrides->RevertToLastNavigation();
}

void ViewElement::ApplyEvent(const std::vector<ViewElementEventData>& eventDatas) {
  if (!eventDatas.empty()) runtimeOverride().SetEvent(eventDatas);
}

void ViewElement::ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas) {
  if (!navigationDatas.empty()) runtimeOverride().ApplyNavigation(navigationDatas);
}

void ViewElement::ResetOverridesToDefault() {
  if (ViewRuntimeOverride* overrides = ExistingOverride()) overrides->ResetToDefaultValues();
}

void ViewElement::ApplyMarginFixer() {
  if (auto* fixer = GetComponent<ViewMarginFixer>()) fixer->ApplyModifyValue();
}

}  // namespace vs

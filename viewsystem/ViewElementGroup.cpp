/*
 * Keeps the list of view elements that belong to this group and passes shows, leaves and duration
 * queries on to them. Setup builds the list after setting up the nested groups, so that what those
 * claim can be left out. The show and leave calls first drop dead references, then walk the rest.
 * Duration queries may come before creation, so they build the list on demand.
 */
#include "viewsystem/ViewElementGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewElement.h"

namespace vs {

ViewElementGroup::ViewElementGroup(const ViewElementGroup& other)
    : engine::Component(other), OnlyManualMode(other.OnlyManualMode) {}

void ViewElementGroup::OnCreated() {
  Setup();
}

void ViewElementGroup::Setup() {
  setUp_ = true;
  viewElement = GetComponent<ViewElement>();
  std::vector<ViewElementGroup*> nested = GetComponentsInChildren<ViewElementGroup>(true);
  for (ViewElementGroup* group : nested) {
    // Nested groups must fill their lists before the claim check reads them. With groups on A and
    // on B below it, and a plain element C below B, B claims C and A keeps only B.
    if (group != this) group->Setup();
  }
  childViewElements.clear();
  for (ViewElement* element : GetComponentsInChildren<ViewElement>(true)) {
    if (&element->sceneObject() == &sceneObject()) continue;
    const bool claimed = std::any_of(nested.begin(), nested.end(), [&](ViewElementGroup* group) {
      if (group == this) return false;
      const auto& children = group->childViewElements;
      return std::find(children.begin(), children.end(), engine::Ref<ViewElement>(element)) !=
             children.end();
    });
    if (!claimed) childViewElements.emplace_back(element);
  }
}

void ViewElementGroup::RemoveMissingChildren() {
  std::erase_if(childViewElements, [](const engine::Ref<ViewElement>& child) { return !child; });
}

void ViewElementGroup::OnShowChild() {
  RemoveMissingChildren();
  // A child's show may change the list; walk a copy.
  const std::vector<engine::Ref<ViewElement>> children = childViewElements;
  for (const engine::Ref<ViewElement>& child : children) {
    // An earlier sibling's show may have destroyed this child since the clean-up, so the reference
    // is tested again.
    if (child) child->OnShow(false);
  }
}

void ViewElementGroup::OnLeaveChild(bool ignoreTransition) {
  RemoveMissingChildren();
  const std::vector<engine::Ref<ViewElement>> children = childViewElements;
  for (const engine::Ref<ViewElement>& child : children) {
    if (child) child->OnLeave(false, ignoreTransition);
  }
}

void ViewElementGroup::SetupIfNeeded() {
  // Once set up, an empty list means no children, and the search is not repeated.
  if (!setUp_ && childViewElements.empty()) Setup();
}

float ViewElementGroup::GetInDuration() {
  SetupIfNeeded();
  float longest = 0.0f;
  for (const engine::Ref<ViewElement>& child : childViewElements) {
    if (child) longest = std::max(longest, child->GetInDuration());
  }
  return longest;
}

float ViewElementGroup::GetOutDuration() {
  SetupIfNeeded();
  float longest = 0.0f;
  for (const engine::Ref<ViewElement>& child : childViewElements) {
    if (child) longest = std::max(longest, child->GetOutDuration());
  }
  return longest;
}

}  // namespace vs

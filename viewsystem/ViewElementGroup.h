#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace vs {

class ViewElement;

// Groups the elements below an element, so that they show and leave with it. Each element
// belongs to its nearest enclosing group only.
class ViewElementGroup : public engine::Component {
 public:
  ViewElementGroup() = default;
  // The copy keeps OnlyManualMode; its members are found when it is created.
  ViewElementGroup(const ViewElementGroup& other);

  // Sets the group up (nested groups first).
  void OnCreated() override;
  // The element on this object, and the elements below that no nested group claims.
  void Setup();

  std::vector<engine::Ref<ViewElement>>& GetChildElement() { return childViewElements; }
  // Drops children that are gone, then shows each of the others.
  void OnShowChild();
  // Drops children that are gone, then makes each of the others leave without pooling.
  void OnLeaveChild(bool ignoreTransition = false);
  // The largest in (out) duration of the children; 0 without children. A group that was never
  // created (a template's) finds its children first.
  float GetInDuration();
  float GetOutDuration();

  engine::Ref<ViewElement> viewElement;
  std::vector<engine::Ref<ViewElement>> childViewElements;
  // The element shows only when it is shown by hand.
  bool OnlyManualMode = false;

 private:
  void RemoveMissingChildren();
  void SetupIfNeeded();

  bool setUp_ = false;
};

}  // namespace vs

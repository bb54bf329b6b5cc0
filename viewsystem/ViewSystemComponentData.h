#pragma once

#include <string>
#include <vector>

#include "engine/ui/Navigation.h"
#include "viewsystem/PropertyOverride.h"

namespace vs {

// Points at one member of one component inside an element.
struct ViewSystemComponentData {
  std::string targetTransformPath;  // child path below the element; empty is the element
  std::string targetComponentType;  // the component's full type name
  std::string targetPropertyName;   // the member of that component
};

// A navigation mode for one selectable control of an element.
struct ViewElementNavigationData : ViewSystemComponentData {
  engine::NavigationMode mode = engine::NavigationMode::Automatic;

  ViewElementNavigationData() { targetPropertyName = "m_Navigation"; }

  // The default navigation setting with this record's mode.
  engine::Navigation navigation() const;
};

// The control of a page that gets the input focus first.
struct ViewElementNavigationTarget : ViewSystemComponentData {
  std::string viewPageItemId;
};

// Binds an event member of a component to a method of a handler class.
struct ViewElementEventData : ViewSystemComponentData {
  std::string scriptName;  // full type name of the handler class
  std::string methodName;
};

// Overrides one member of a component when the element is placed.
struct ViewElementPropertyOverrideData : ViewSystemComponentData {
  PropertyOverride Value;
};

// Navigation links a page applies to one item of its state.
struct ViewElementNavigationDataViewState {
  std::string viewPageItemId;
  std::vector<ViewElementNavigationData> navigationDatas;
};

}  // namespace vs

/*
 * Describes the view elements to the type registry: their events, the element component, its life
 * cycle hooks and groups, and the pools. Each helper in the unnamed namespace covers one of these
 * areas and RegisterViewElementTypes runs them in turn; they share no state besides the registry
 * passed in. Plain data members go in by member pointer, while event members go in through getters
 * that return a reference.
 */
#include "viewsystem/RegisterViewElementTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventListBase.h"
#include "utility/TransformCacheBase.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/NestedViewElement.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementEvent.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementLifeCycle.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace vs {

namespace {

using TransitionType = ViewElement::TransitionType;
using StateMachineTransitionType = ViewElement::StateMachineTransitionType;

// Neither type gets a field, so what a callback or a listener list holds is not described to the
// registry; both can just be invoked, and the event can also be cleared.
void RegisterEvents(engine::TypeRegistry& registry) {
  registry.Struct<ViewElementCallback>("VandrelGames.ViewElementCallback")
      .Method("Invoke", &ViewElementCallback::Invoke);
  registry.Class<ViewElementEvent>("VandrelGames.ViewElementEvent")
      .Base<engine::EventListBase>()
      .Method("RemoveAllListeners", &ViewElementEvent::RemoveAllListeners)
      .Method("Invoke", &ViewElementEvent::Invoke);
}

void RegisterElement(engine::TypeRegistry& registry) {
  registry.Enum<TransitionType>("VandrelGames.ViewElement.TransitionType")
      .Entry("StateMachine", TransitionType::StateMachine)
      .Entry("GroupAlpha", TransitionType::GroupAlpha)
      .Entry("ActiveSwitch", TransitionType::ActiveSwitch)
      .Entry("Custom", TransitionType::Custom);
  registry.Enum<StateMachineTransitionType>("VandrelGames.ViewElement.StateMachineTransitionType")
      .Entry("Direct", StateMachineTransitionType::Direct)
      .Entry("Trigger", StateMachineTransitionType::Trigger);
  // The getters for OnShowHandle and OnLeaveHandle spell out their reference return type. Without
  // it the lambda would return by value, and a listener added through the property would go to a
  // copy instead of the element's own event. IsShowed is given without a setter.
  registry.Class<ViewElement>("VandrelGames.ViewElement")
      .Base<engine::Component>()
      .Field("sortingOrder", &ViewElement::sortingOrder)
      .Field("IsUnique", &ViewElement::IsUnique)
      .Field("transition", &ViewElement::transition)
      .Field("stateMachineTransitionType", &ViewElement::stateMachineTransitionType)
      .Field("AnimationStateName_In", &ViewElement::AnimationStateName_In)
      .Field("AnimationStateName_Out", &ViewElement::AnimationStateName_Out)
      .Field("AnimationStateName_Loop", &ViewElement::AnimationStateName_Loop)
      .Field("isSkipOutAnimation", &ViewElement::isSkipOutAnimation)
      .Field("canvasInTime", &ViewElement::canvasInTime)
      .Field("canvasOutTime", &ViewElement::canvasOutTime)
      .Field("canvasInEase", &ViewElement::canvasInEase)
      .Field("canvasOutEase", &ViewElement::canvasOutEase)
      .Property("OnShowHandle",
                [](ViewElement& self) -> ViewElementEvent& { return self.OnShowHandle; })
      .Property("OnLeaveHandle",
                [](ViewElement& self) -> ViewElementEvent& { return self.OnLeaveHandle; })
      .Field("OnLeaveWorking", &ViewElement::OnLeaveWorking)
      .Property("IsShowed", &ViewElement::IsShowed)
      .Field("needPool", &ViewElement::needPool)
      .Field("DisableObjectOnComplete", &ViewElement::DisableObjectOnComplete)
      .Method("Reshow", &ViewElement::Reshow)
      .Method("GetInDuration", &ViewElement::GetInDuration)
      .Method("GetOutDuration", &ViewElement::GetOutDuration);
}

void RegisterHooksAndGroups(engine::TypeRegistry& registry) {
  registry.Interface<IViewElementLifeCycle>("VandrelGames.IViewElementLifeCycle");
  using LifeCycle = ViewElementLifeCycle;
  // OnChangePageHandler is the one hook list with an argument, a bool; the other five take none.
  // Its name differs from OnChangedPageHandler by a single letter, so check the list type when
  // editing either entry.
  registry.Class<LifeCycle>("VandrelGames.ViewElementLifeCycle")
      .Base<engine::Component>()
      .Implements<IViewElementLifeCycle>()
      .Property("OnBeforeLeaveHandler",
                [](LifeCycle& self) -> engine::EventList<>& { return self.OnBeforeLeaveHandler; })
      .Property("OnBeforeShowHandler",
                [](LifeCycle& self) -> engine::EventList<>& { return self.OnBeforeShowHandler; })
      .Property("OnStartLeaveHandler",
                [](LifeCycle& self) -> engine::EventList<>& { return self.OnStartLeaveHandler; })
      .Property("OnStartShowHandler",
                [](LifeCycle& self) -> engine::EventList<>& { return self.OnStartShowHandler; })
      .Property("OnChangedPageHandler",
                [](LifeCycle& self) -> engine::EventList<>& { return self.OnChangedPageHandler; })
      .Property(
          "OnChangePageHandler",
          [](LifeCycle& self) -> engine::EventList<bool>& { return self.OnChangePageHandler; })
      .Field("viewElement", &LifeCycle::viewElement);
  registry.Class<ViewElementGroup>("VandrelGames.ViewElementGroup")
      .Base<engine::Component>()
      .Field("viewElement", &ViewElementGroup::viewElement)
      .Field("childViewElements", &ViewElementGroup::childViewElements)
      .Field("OnlyManualMode", &ViewElementGroup::OnlyManualMode);
  // Registered with its base alone, so no member of its own is exposed by name.
  registry.Class<NestedViewElement>("VandrelGames.NestedViewElement").Base<engine::Component>();
}

// Each field string is a literal separate from the member pointer beside it. Renaming a C++ member
// such as oriX therefore leaves the registered name unchanged until the string is edited too.
void RegisterPools(engine::TypeRegistry& registry) {
  registry.Class<ViewElementRuntimePool>("VandrelGames.ViewElementRuntimePool")
      .Base<engine::Component>()
      .Field("init", &ViewElementRuntimePool::init);
  registry.Class<ViewElementPool>("VandrelGames.ViewElementPool")
      .Base<util::TransformCacheBase>()
      .Field("EnableWidthAndHeightSyneInEditorMode",
             &ViewElementPool::EnableWidthAndHeightSyneInEditorMode)
      .Field("oriX", &ViewElementPool::oriX)
      .Field("oriY", &ViewElementPool::oriY);
}

}  // namespace

// Events come first, so ViewElementEvent is already described when RegisterElement exposes
// properties of that type. Nothing here stops a second run; that guard is the BeginModule check in
// RegisterTypes.
void RegisterViewElementTypes(engine::TypeRegistry& registry) {
  RegisterEvents(registry);
  RegisterElement(registry);
  RegisterHooksAndGroups(registry);
  RegisterPools(registry);
}

}  // namespace vs

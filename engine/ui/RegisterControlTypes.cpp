/*
 * Describes the UI controls, with their enums and setting structs, to the type registry, so that
 * they can be reached by name. Each builder chain ties a string to a member pointer or a small
 * lambda, and a Mark applies to the method named just before it. RegisterControlTypes runs the
 * steps in sequence: event lists, then settings, then Selectable, then the controls built on it.
 */
#include "engine/ui/RegisterControlTypes.h"

#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterEventListTypes.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Registers the value types that the control properties exchange. The strings are separate from
// the C++ names, so renaming an enumerator leaves its registered name alone, while a new
// enumerator has no name here until it gets its own Entry. Slider::Direction is nested in C++ but
// registered under the flat name SliderDirection.
void RegisterSettings(TypeRegistry& registry) {
  registry.Enum<NavigationMode>("Engine.UI.NavigationMode")
      .Entry("None", NavigationMode::None)
      .Entry("Horizontal", NavigationMode::Horizontal)
      .Entry("Vertical", NavigationMode::Vertical)
      .Entry("Automatic", NavigationMode::Automatic)
      .Entry("Explicit", NavigationMode::Explicit);
  registry.Enum<SelectionState>("Engine.UI.SelectionState")
      .Entry("Normal", SelectionState::Normal)
      .Entry("Highlighted", SelectionState::Highlighted)
      .Entry("Pressed", SelectionState::Pressed)
      .Entry("Selected", SelectionState::Selected)
      .Entry("Disabled", SelectionState::Disabled);
  registry.Enum<SelectableTransition>("Engine.UI.SelectableTransition")
      .Entry("None", SelectableTransition::None)
      .Entry("ColorTint", SelectableTransition::ColorTint);
  registry.Enum<Slider::Direction>("Engine.UI.SliderDirection")
      .Entry("LeftToRight", Slider::Direction::LeftToRight)
      .Entry("RightToLeft", Slider::Direction::RightToLeft)
      .Entry("BottomToTop", Slider::Direction::BottomToTop)
      .Entry("TopToBottom", Slider::Direction::TopToBottom);
  // These fields point straight at the struct's members, so setting one on a Navigation value runs
  // no control code. A control takes the value as a whole, through SetNavigation.
  registry.Struct<Navigation>("Engine.UI.Navigation")
      .Field("mode", &Navigation::mode)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
  // Works like Navigation above: the colours are plain members, and a Selectable receives the
  // complete block through SetColors.
  registry.Struct<ColorBlock>("Engine.UI.ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

// The targetGraphic property uses lambdas to convert between the Ref<Graphic> seen by the registry
// and the pointer-style accessors of the class. currentSelectionState has no setter, which makes
// it read-only by name. SetInteractable and Select carry the event mark, so content listeners can
// name them; IsInteractable is a query and stays unmarked.
void RegisterSelectable(TypeRegistry& registry) {
  registry.Class<Selectable>("Engine.UI.Selectable")
      .Base<Component>()
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("navigation", &Selectable::navigation, &Selectable::SetNavigation)
      .Property("transition", &Selectable::transition, &Selectable::SetTransition)
      .Property("colors", &Selectable::colors, &Selectable::SetColors)
      .Property(
          "targetGraphic", [](Selectable& s) { return Ref<Graphic>(s.targetGraphic()); },
          [](Selectable& s, Ref<Graphic> graphic) { s.SetTargetGraphic(graphic.get()); })
      .Property("currentSelectionState", &Selectable::currentSelectionState)
      .Method("IsInteractable", &Selectable::IsInteractable)
      .Method("SetInteractable", &Selectable::SetInteractable)
      .Mark(EventHandlerMark{})
      .Method("Select", &Selectable::Select)
      .Mark(EventHandlerMark{});
  // onClick is registered with a getter alone, so the list object itself cannot be swapped; its
  // content is reached through the list's own listeners property. Marking OnSubmit lets another
  // control's event list name it as a listener method.
  registry.Class<Button>("Engine.UI.Button")
      .Base<Selectable>()
      .Property("onClick", &Button::onClick)
      .Method("OnSubmit", &Button::OnSubmit)
      .Mark(EventHandlerMark{});
}

// ToggleGroup is registered ahead of Toggle, whose group property refers to it. AnyTogglesOn only
// answers a question and has no event mark, unlike SetAllTogglesOff.
void RegisterToggles(TypeRegistry& registry) {
  registry.Class<ToggleGroup>("Engine.UI.ToggleGroup")
      .Base<Component>()
      .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
      .Mark(EventHandlerMark{});
  // SetIsOn appears twice on purpose: as the setter behind isOn, and as a marked method that a
  // listener can call with a bool. The group and graphic properties convert between Ref and
  // pointer as targetGraphic does.
  registry.Class<Toggle>("Engine.UI.Toggle")
      .Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Property(
          "group", [](Toggle& t) { return Ref<ToggleGroup>(t.group()); },
          [](Toggle& t, Ref<ToggleGroup> group) { t.SetGroup(group.get()); })
      .Property(
          "graphic", [](Toggle& t) { return Ref<Graphic>(t.graphic()); },
          [](Toggle& t, Ref<Graphic> graphic) { t.SetGraphic(graphic.get()); })
      .Property("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Mark(EventHandlerMark{})
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Mark(EventHandlerMark{});
}

// value and normalizedValue have separate setters, so content may set either. SetValue and
// SetValueWithoutNotify are also marked methods, which lets listeners call them; the range,
// wholeNumbers and direction setters are exposed as properties alone.
void RegisterSlider(TypeRegistry& registry) {
  registry.Class<Slider>("Engine.UI.Slider")
      .Base<Selectable>()
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("direction", &Slider::direction, &Slider::SetDirection)
      .Property("value", &Slider::value, &Slider::SetValue)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
      .Property(
          "fillRect", [](Slider& s) { return Ref<RectTransform>(s.fillRect()); },
          [](Slider& s, Ref<RectTransform> fill) { s.SetFillRect(fill.get()); })
      .Property(
          "handleRect", [](Slider& s) { return Ref<RectTransform>(s.handleRect()); },
          [](Slider& s, Ref<RectTransform> handle) { s.SetHandleRect(handle.get()); })
      .Property("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Mark(EventHandlerMark{})
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Mark(EventHandlerMark{});
}

}  // namespace

// Event lists come first because onClick and onValueChanged expose them. Selectable precedes
// Toggle and Slider, which name it as their base, so another control derived from it belongs after
// RegisterSelectable.
void RegisterControlTypes(TypeRegistry& registry) {
  RegisterEventListTypes(registry);
  RegisterSettings(registry);
  RegisterSelectable(registry);
  RegisterToggles(registry);
  RegisterSlider(registry);
}

}  // namespace engine

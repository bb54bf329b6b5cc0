#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/registry/Value.h"
#include "engine/scene/Component.h"
#include "engine/ui/Navigation.h"
#include "utility/BindingFlags.h"
#include "viewsystem/EventDelegate.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace engine {
class Selectable;
class Transform;
}  // namespace engine

namespace vs {

// The per-element component that applies a placement's property overrides, event bindings
// and navigation links, all addressed by text, and reverts them to the template's values.
// Every name look-up is cached: components and event lists per element, handlers for the run.
class ViewRuntimeOverride : public engine::Component {
 public:
  // The event list read from a component, and the component that owns it.
  struct EventRuntimeDatas {
    engine::Instance eventList;
    engine::Ref<engine::Object> component;
  };
  // A member's value before its first override.
  struct TemplateDefaultField {
    engine::Value defaultValue;
    std::string id;  // component key
    std::string field;
  };

  static constexpr std::string_view GeneratedScriptInstanceObjectName = "Generated_ViewSystem";

  // Handlers by delegate key ("scriptName;methodName"), shared by every element.
  static std::unordered_map<std::string, EventDelegate>& cachedDelegate();
  static constexpr util::BindingFlags bindingFlags =
      util::BindingFlags::Instance | util::BindingFlags::Static | util::BindingFlags::Public |
      util::BindingFlags::NonPublic;

  // Applies the overrides in order. A record whose child, component or value cannot be
  // resolved or read is logged and skipped; the others still apply. Stops once a write's
  // hooks destroy this component.
  void ApplyOverride(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
  // Writes the template's values back to every member the current overrides changed; stops
  // once a write's hooks destroy this component.
  void ResetToDefaultValues();

  void SetEvent(const std::vector<ViewElementEventData>& eventDatas);
  // Forgets the handlers; the listeners stay on the event lists and call nothing.
  void ClearAllEvent();
  // The listener put on bound event lists: calls every handler with the current component,
  // unless a full-page change is running.
  void EventHandler();

  void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);
  // Saves the mode of every selectable control below the element and turns navigation off.
  void DisableNavigation();
  void RevertToLastNavigation();

  // The element's own transform for an empty path, else the descendant at the path.
  engine::Transform* GetTransform(std::string_view targetTransformPath);
  // (component key, the component or scene object, or nullptr); cached, misses included.
  std::pair<std::string, engine::Object*> GetCachedComponent(
      engine::Transform& targetTansform, const std::string& targetTransformPath,
      const std::string& targetComponentType);
  // Member access by name: the scene object's "m_IsActive", then a field, then (for engine
  // types, under its accessor name) a property. A missing member: the write does nothing and
  // the read gives none.
  static void SetPropertyValue(engine::Object& inObj, std::string_view fieldName,
                               const engine::Value& newValue);
  static engine::Value GetPropertyValue(engine::Object& inObj, std::string_view fieldName);
  // A new component of `type` on the "Generated_ViewSystem" object (made when missing).
  static engine::Component& GenerateScriptInstance(const engine::TypeInfo& type);

  std::unordered_map<engine::Ref<engine::Selectable>, engine::NavigationMode> lastNavigationDatas;
  std::vector<ViewElementEventData> currentEventDatas;
  std::unordered_map<std::string, EventRuntimeDatas> cachedEventList;
  std::vector<EventDelegate> currentEventDelegates;
  engine::Ref<engine::Object> currentComponent;
  std::unordered_map<std::string, engine::Ref<engine::Object>> cachedComponent;
  std::vector<std::string> currentModifiedField;
  std::unordered_map<std::string, TemplateDefaultField> templateDefaultFields;

 private:
  void ApplyOne(const ViewElementPropertyOverrideData& data);
  // Binds the events of `eventDatas` that name the same target as the one at `first`.
  void BindGroup(const std::vector<ViewElementEventData>& eventDatas, std::size_t first);
  EventRuntimeDatas ReadEventList(engine::Transform& target, const ViewElementEventData& data);
  EventDelegate ResolveDelegate(const ViewElementEventData& data);
  void LogMissingTransform(std::string_view path) const;

  // Lookup keys are built here: placements bind events every time, and keep the room.
  std::string keyScratch_;
};

}  // namespace vs

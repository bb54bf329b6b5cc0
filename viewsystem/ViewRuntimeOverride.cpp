/*
 * Writes override values into components found by path and type name, and later puts the
 * template's values back. ApplyOne resolves and caches the target, saves the member's value before
 * its first override, then writes through SetPropertyValue; ResetToDefaultValues restores the
 * members written since the last reset. Navigation runs beside this: DisableNavigation remembers
 * each selectable's mode and switches it off, ApplyNavigation writes links, and
 * RevertToLastNavigation brings the remembered modes back. Writes can run hooks that destroy this
 * component, so the override and reset loops hold a reference and test it.
 */
#include "viewsystem/ViewRuntimeOverride.h"

#include "engine/core/Errors.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ComponentLookup.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

const engine::MemberInfo* FindNamed(const std::vector<const engine::MemberInfo*>& members,
                                    std::string_view name) {
  for (const engine::MemberInfo* member : members) {
    if (member->name() == name) return member;
  }
  return nullptr;
}

// The member to read or write, found as the override rules say; nullptr when there is none.
const engine::MemberInfo* FindMember(const engine::TypeInfo& type, std::string_view name) {
  // Fields come before properties, so a field wins when both carry the name. The name is
  // translated just for the property search, and just for types whose full name contains the
  // platform prefix.
  if (const auto* field =
          FindNamed(util::GetFields(type, ViewRuntimeOverride::bindingFlags), name)) {
    return field;
  }
  std::string propertyName(name);
  if (type.fullName().find(PlatformNamespacePrefix) != std::string::npos) {
    propertyName = ViewSystemUtilitys::ParsePlatformProperty(name);
  }
  return FindNamed(util::GetProperties(type, ViewRuntimeOverride::bindingFlags), propertyName);
}

}  // namespace

std::unordered_map<std::string, EventDelegate>& ViewRuntimeOverride::cachedDelegate() {
  // One table shared by all instances, created on the first call.
  static std::unordered_map<std::string, EventDelegate> delegates;
  return delegates;
}

engine::Transform* ViewRuntimeOverride::GetTransform(std::string_view targetTransformPath) {
  if (targetTransformPath.empty()) return &transform();
  return transform().Find(targetTransformPath);
}

void ViewRuntimeOverride::LogMissingTransform(std::string_view path) const {
  ViewSystemLog::LogError("Target GameObject cannot be found [" + sceneObject().name() + " / " +
                              std::string(path) + "]",
                          this);
}

// The key joins path and type, so "Panel/Icon" and "Image" give "Panel/Icon#Image". The transform
// is not part of it and has to be the one that the path leads to. The key is returned as well,
// because ApplyOne builds its member keys from it.
std::pair<std::string, engine::Object*> ViewRuntimeOverride::GetCachedComponent(
    engine::Transform& targetTansform, const std::string& targetTransformPath,
    const std::string& targetComponentType) {
  std::string key = targetTransformPath + "#" + targetComponentType;
  if (const auto cached = cachedComponent.find(key); cached != cachedComponent.end()) {
    return {std::move(key), cached->second.get()};
  }
  engine::Object* result = nullptr;
  if (targetComponentType.find(SceneObjectTypeName) != std::string::npos) {
    result = &targetTansform.sceneObject();
  } else {
    result = ViewSystemUtilitys::GetComponent(targetTansform, targetComponentType);
  }
  if (result == nullptr) {
    ViewSystemLog::LogError("Target Component cannot be found [" + targetComponentType +
                                "] on GameObject [" + sceneObject().name() + " / " +
                                targetTransformPath + "]",
                            this);
  }
  // A failed search is stored too, so its error is logged once and later calls for the same key
  // return nullptr quietly.
  cachedComponent.emplace(key, engine::Ref<engine::Object>(result));
  return {std::move(key), result};
}

void ViewRuntimeOverride::SetPropertyValue(engine::Object& inObj, std::string_view fieldName,
                                           const engine::Value& newValue) {
  // The active flag of a scene object goes through SetActive instead of the registry.
  // GetPropertyValue has the matching case, so the value saved there as a bool can be restored
  // here.
  if (auto* object = dynamic_cast<engine::SceneObject*>(&inObj);
      object && fieldName == "m_IsActive") {
    object->SetActive(engine::TypeRegistry::Global().ValueAs<bool>(newValue));
    return;
  }
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::Instance instance = registry.InstanceOf(inObj);
  if (instance.type == nullptr) return;
  // A name that matches no member writes nothing and raises no error.
  if (const engine::MemberInfo* member = FindMember(*instance.type, fieldName)) {
    member->Set(instance, newValue);
  }
}

engine::Value ViewRuntimeOverride::GetPropertyValue(engine::Object& inObj,
                                                    std::string_view fieldName) {
  if (auto* object = dynamic_cast<engine::SceneObject*>(&inObj);
      object && fieldName == "m_IsActive") {
    return engine::Value::Of(object->activeSelf());
  }
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::Instance instance = registry.InstanceOf(inObj);
  if (instance.type == nullptr) return {};
  const engine::MemberInfo* member = FindMember(*instance.type, fieldName);
  // The empty value marks a default that could not be read; ResetToDefaultValues skips such
  // members.
  if (member == nullptr || !member->canRead()) return {};
  return member->Get(instance);
}

void ViewRuntimeOverride::ApplyOverride(
    const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
  // A write can run hooks (an object switched off) that destroy this component.
  const engine::Ref<ViewRuntimeOverride> self(this);
  for (const ViewElementPropertyOverrideData& data : overrideDatas) {
    if (!self) return;
    try {
      ApplyOne(data);
    } catch (const std::exception& error) {
      if (!self) return;
      // Text its kind cannot read, or a value the member refuses: this record only.
      ViewSystemLog::LogError("Override of [" + sceneObject().name() + " / " +
                                  data.targetTransformPath + "] " + data.targetPropertyName +
                                  " is skipped: " + error.what(),
                              this);
    }
  }
}

void ViewRuntimeOverride::ApplyOne(const ViewElementPropertyOverrideData& data) {
  engine::Transform* target = GetTransform(data.targetTransformPath);
  if (target == nullptr) {
    LogMissingTransform(data.targetTransformPath);
    return;
  }
  auto [key, component] =
      GetCachedComponent(*target, data.targetTransformPath, data.targetComponentType);
  if (component == nullptr) return;
  // Converted before anything is recorded, so text that cannot be read throws here and leaves no
  // trace in the lists below.
  const engine::Value newValue = data.Value.GetValue();
  const std::string memberKey = key + "#" + data.targetPropertyName;
  // Saved once, before the first write, and kept across resets. With a template value of "A",
  // overriding with "B", resetting and overriding with "C" still leaves "A" as the default; saving
  // again without a reset in between would store "B".
  if (!templateDefaultFields.contains(memberKey)) {
    templateDefaultFields.emplace(
        memberKey, TemplateDefaultField{GetPropertyValue(*component, data.targetPropertyName), key,
                                        data.targetPropertyName});
  }
  // Recorded before the write, because the write may throw or destroy this component. Two records
  // for one member list it twice, and the reset then writes the same default twice.
  currentModifiedField.push_back(memberKey);
  SetPropertyValue(*component, data.targetPropertyName, newValue);
}

void ViewRuntimeOverride::ResetToDefaultValues() {
  // A write can run hooks that place this element again or destroy this component: walk
  // the list taken out of the member, and stop once this component is gone.
  const std::vector<std::string> modified = std::move(currentModifiedField);
  currentModifiedField.clear();
  const engine::Ref<ViewRuntimeOverride> self(this);
  for (const std::string& memberKey : modified) {
    if (!self) return;
    const auto found = templateDefaultFields.find(memberKey);
    if (found == templateDefaultFields.end() || found->second.defaultValue.empty()) continue;
    const TemplateDefaultField& field = found->second;
    const auto cached = cachedComponent.find(field.id);
    if (cached == cachedComponent.end()) continue;
    engine::Object* component = cached->second.get();
    // The component may have been destroyed since it was cached; its member is then dropped from
    // this reset.
    if (component == nullptr) continue;
    try {
      SetPropertyValue(*component, field.field, field.defaultValue);
    } catch (const std::exception& error) {
      // The log call uses this component, so it has to be alive here as well.
      if (!self) return;
      ViewSystemLog::LogError(
          "Template value of " + memberKey + " cannot be restored: " + error.what(), this);
    }
  }
}

engine::Component& ViewRuntimeOverride::GenerateScriptInstance(const engine::TypeInfo& type) {
  // The holder is found by name and created when missing, so generated components gather on one
  // object; each call adds another component to it.
  engine::SceneObject* holder = engine::SceneObject::Find(GeneratedScriptInstanceObjectName);
  if (holder == nullptr) {
    holder = &engine::SceneObject::Create(std::string(GeneratedScriptInstanceObjectName));
  }
  return engine::TypeRegistry::Global().AddComponent(*holder, type);
}

// Works like ApplyOne but saves no default and records no modified member, so ResetToDefaultValues
// has no entry for these links. A failing record is logged and the rest still apply.
void ViewRuntimeOverride::ApplyNavigation(
    const std::vector<ViewElementNavigationData>& navigationDatas) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  for (const ViewElementNavigationData& data : navigationDatas) {
    engine::Transform* target = GetTransform(data.targetTransformPath);
    if (target == nullptr) {
      LogMissingTransform(data.targetTransformPath);
      continue;
    }
    auto [key, component] =
        GetCachedComponent(*target, data.targetTransformPath, data.targetComponentType);
    if (component == nullptr) continue;
    try {
      SetPropertyValue(*component, data.targetPropertyName, registry.MakeValue(data.navigation()));
    } catch (const std::exception& error) {
      ViewSystemLog::LogError("Navigation of " + key + " is skipped: " + error.what(), this);
    }
  }
}

void ViewRuntimeOverride::DisableNavigation() {
  // Modes remembered by an earlier call are dropped, so a revert goes back to the state found by
  // the latest call.
  lastNavigationDatas.clear();
  for (engine::Selectable* selectable : GetComponentsInChildren<engine::Selectable>(true)) {
    engine::Navigation navigation = selectable->navigation();
    lastNavigationDatas[engine::Ref<engine::Selectable>(selectable)] = navigation.mode;
    // Just the mode changes in the copy that is written back; the other navigation settings of the
    // selectable are kept.
    navigation.mode = engine::NavigationMode::None;
    selectable->SetNavigation(navigation);
  }
}

void ViewRuntimeOverride::RevertToLastNavigation() {
  // Every placement reverts: the list takes its room from the frame pool.
  engine::PooledVector<engine::Selectable*> selectables;
  sceneObject().GetComponentsInChildren<engine::Selectable>(true, selectables);
  for (engine::Selectable* selectable : selectables) {
    const auto saved = lastNavigationDatas.find(engine::Ref<engine::Selectable>(selectable));
    // A selectable that joined after the disabling has no remembered mode and keeps its current
    // one.
    if (saved == lastNavigationDatas.end()) continue;
    engine::Navigation navigation = selectable->navigation();
    // The mode is put into the current settings, so whatever else ApplyNavigation wrote stays. The
    // remembered modes are not cleared, and reverting again writes the same ones.
    navigation.mode = saved->second;
    selectable->SetNavigation(navigation);
  }
}

}  // namespace vs

// The event bindings of ViewRuntimeOverride.

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/registry/MethodInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventList.h"
#include "utility/Utility.h"
#include "viewsystem/ComponentLookup.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

// Joins path, component type and member with semicolons, so "Panel/Ok", "Button" and "onClick"
// give "Panel/Ok;Button;onClick". The handler's script and method stay out, because the key stands
// for an event list and not for a binding.
void EventKey(const ViewElementEventData& data, std::string& into) {
  into.assign(data.targetTransformPath);
  into += ';';
  into += data.targetComponentType;
  into += ';';
  into += data.targetPropertyName;
}

// Compares the same three texts that EventKey joins, so two records with different handlers but
// one target count as one group.
bool SameTarget(const ViewElementEventData& a, const ViewElementEventData& b) {
  return a.targetTransformPath == b.targetTransformPath &&
         a.targetComponentType == b.targetComponentType &&
         a.targetPropertyName == b.targetPropertyName;
}

// The first component of `type` in the loaded scenes, or nullptr.
engine::Component* FindHandlerInScenes(const engine::TypeInfo& type) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // Walks components of every type and tests each through the registry, so an instance of a type
  // derived from `type` also matches.
  for (engine::Component* component : world->scenes().FindComponents<engine::Component>(true)) {
    const engine::TypeInfo* actual = registry.TypeOf(*component);
    if (actual != nullptr && actual->IsA(&type)) return component;
  }
  return nullptr;
}

}  // namespace

// Groups by target in the order targets first appear, each group in list order.
void ViewRuntimeOverride::SetEvent(const std::vector<ViewElementEventData>& eventDatas) {
  // The handlers themselves are appended to currentEventDelegates, so calling this again without
  // ClearAllEvent adds to the earlier ones.
  currentEventDatas = eventDatas;
  for (std::size_t i = 0; i < eventDatas.size(); ++i) {
    const auto begin = eventDatas.begin();
    const auto at = begin + static_cast<std::ptrdiff_t>(i);
    // A record starts a group only when no earlier one has its target. For targets A, B, A, index
    // 0 binds records 0 and 2, index 1 binds B, and index 2 is passed over.
    const bool seen = std::any_of(
        begin, at, [&](const ViewElementEventData& earlier) { return SameTarget(earlier, *at); });
    if (!seen) BindGroup(eventDatas, i);
  }
}

void ViewRuntimeOverride::BindGroup(const std::vector<ViewElementEventData>& eventDatas,
                                    std::size_t first) {
  const ViewElementEventData& head = eventDatas[first];
  engine::Transform* target = GetTransform(head.targetTransformPath);
  // Nothing is cached for a missing child, so a later SetEvent looks for it again.
  if (target == nullptr) {
    LogMissingTransform(head.targetTransformPath);
    return;
  }
  EventKey(head, keyScratch_);
  auto cached = cachedEventList.find(keyScratch_);
  // ReadEventList also adds the listener, so it must run once per target. Reading the list again
  // on each placement would stack listeners and call the handlers several times per event. A
  // failed read is cached too and is not repeated.
  if (cached == cachedEventList.end()) {
    cached = cachedEventList.emplace(keyScratch_, ReadEventList(*target, head)).first;
  }
  currentComponent = cached->second.component;
  // Starting at `first` is enough, because SetEvent passes the earliest record of the target.
  for (std::size_t i = first; i < eventDatas.size(); ++i) {
    if (SameTarget(eventDatas[i], head)) {
      currentEventDelegates.push_back(ResolveDelegate(eventDatas[i]));
    }
  }
}

// Returns what it has got so far at each early exit: no component and no list, or the component
// alone. The caller caches either result.
ViewRuntimeOverride::EventRuntimeDatas ViewRuntimeOverride::ReadEventList(
    engine::Transform& target, const ViewElementEventData& data) {
  EventRuntimeDatas result;
  auto [componentKey, component] =
      GetCachedComponent(target, data.targetTransformPath, data.targetComponentType);
  result.component = component;
  if (component == nullptr) return result;
  std::string member = data.targetPropertyName;
  // Members of platform types are read under the name ParsePlatformProperty gives, since the
  // stored name may differ from the accessor's.
  if (data.targetComponentType.find(PlatformNamespacePrefix) != std::string::npos) {
    member = ViewSystemUtilitys::ParsePlatformProperty(member);
  }
  const engine::Value list = GetPropertyValue(*component, member);
  if (list.empty() || list.type()->kind() != engine::TypeKind::Pointer) return result;
  result.eventList = list.AsInstance();
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // The cast gives null for a list that is not an EventList without arguments. Such a list is
  // still returned, but gets no listener.
  void* plain = registry.Cast(result.eventList, registry.Find<engine::EventList<>>());
  if (plain != nullptr) {
    // The event list may outlive this component, so the listener holds a Ref and does nothing once
    // the component is gone. A captured `this` would dangle.
    engine::Ref<ViewRuntimeOverride> self(this);
    static_cast<engine::EventList<>*>(plain)->AddListener([self] {
      if (ViewRuntimeOverride* alive = self.get()) alive->EventHandler();
    });
  }
  return result;
}

// Looks in the shared map first, then finds the class, its method and an instance, in that order.
// It reuses keyScratch_, so BindGroup must be done with its own key before calling this.
EventDelegate ViewRuntimeOverride::ResolveDelegate(const ViewElementEventData& data) {
  keyScratch_.assign(data.scriptName);
  keyScratch_ += ';';
  keyScratch_ += data.methodName;
  auto& delegates = cachedDelegate();
  // An entry that was never bound records an earlier failure and is returned as it is, so a bad
  // name is not looked up again. Only an entry that was bound and has lost its handler falls
  // through to be erased.
  if (const auto cached = delegates.find(keyScratch_); cached != delegates.end()) {
    // A handler that has gone (its scene or World ended) is bound again.
    if (!cached->second.bound() || cached->second) return cached->second;
    delegates.erase(cached);
  }
  // Binding may make a handler, whose hooks may place elements: the key is kept apart.
  const std::string key = keyScratch_;
  // Stays empty when anything below throws.
  EventDelegate made;
  try {
    const engine::TypeInfo* type = util::Utility::GetType(data.scriptName);
    if (type == nullptr || !type->isComponent()) {
      throw engine::ArgumentError("no handler component type named " + data.scriptName);
    }
    const engine::MethodInfo* method = EventDelegate::FindHandlerMethod(*type, data.methodName);
    if (method == nullptr) {
      throw engine::ArgumentError(data.scriptName + " has no registered method " + data.methodName +
                                  " taking one component");
    }
    // An instance already in the scenes is preferred; one is generated only when none is found, so
    // later look-ups can share it.
    engine::Component* instance = FindHandlerInScenes(*type);
    if (instance == nullptr) instance = &GenerateScriptInstance(*type);
    made = EventDelegate(*instance, *method);
  } catch (const std::exception& error) {
    ViewSystemLog::LogError(
        "Create event delegate faild, make sure the method or the instance is exinst. Exception:" +
            engine::FullText(error),
        this);
  }
  // Stored by key and not through an earlier iterator, because hooks run while binding may have
  // changed the map. A failure is stored as well.
  delegates[key] = made;
  return made;
}

// cachedEventList is kept, so the next SetEvent finds its targets there and adds no second
// listener.
void ViewRuntimeOverride::ClearAllEvent() {
  currentEventDelegates.clear();
}

void ViewRuntimeOverride::EventHandler() {
  const ViewControllerBase* controller = ViewControllerBase::_incance.get();
  // Without a controller there is no transition to wait for, and the handlers run.
  if (controller != nullptr && controller->IsPageTransition()) {
    ViewSystemLog::LogWarning("The page is in transition, event will not fire!");
    return;
  }
  // A handler may re-place this element, which rewrites the list, or destroy it: call a copy,
  // and stop once the element is gone.
  const engine::PooledVector<EventDelegate> delegates(currentEventDelegates.begin(),
                                                      currentEventDelegates.end());
  const engine::Ref<ViewRuntimeOverride> self(this);
  // Null when the target is a scene object or has been destroyed; the handlers are still called,
  // with a null sender.
  engine::Component* sender = dynamic_cast<engine::Component*>(currentComponent.get());
  for (const EventDelegate& handler : delegates) {
    // Skips delegates that failed to resolve and handlers destroyed since they were bound.
    if (!handler) continue;
    try {
      handler.Invoke(sender);
    } catch (const std::exception& error) {
      // The error ends here, so one failing handler does not keep the next from running.
      ViewSystemLog::LogError("Error Occure while invoke event: " + engine::FullText(error));
    }
    if (!self) return;
  }
}

}  // namespace vs

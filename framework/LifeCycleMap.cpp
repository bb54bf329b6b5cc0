/*
 * Keeps one entry per concrete life-cycle type and tells destroyed engine objects from live ones.
 */
#include "framework/LifeCycleMap.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Errors.h"

namespace fw {

void LifeCycleMap::Add(IApplicationLifeCycle& lifeCycle, engine::Object* object,
                       std::string typeName) {
  // The typeid of a reference gives the dynamic type, so two different subclasses of one base do
  // not clash.
  const std::type_index type(typeid(lifeCycle));
  const bool taken = std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& entry) { return entry.type == type; });
  if (taken) {
    throw engine::ArgumentError("An application life cycle of type " + typeName +
                                " has already been registered.");
  }
  entries_.push_back(Entry{type, std::move(typeName), &lifeCycle,
                           engine::Ref<engine::Object>(object), object != nullptr});
}

IApplicationLifeCycle* LifeCycleMap::Live(const Entry& entry) {
  // Without isObject, a life cycle that never was an engine object would look destroyed, since its
  // reference is empty too.
  if (entry.isObject && !entry.object) return nullptr;
  return entry.lifeCycle;
}

}  // namespace fw

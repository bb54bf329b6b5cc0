/*
 * Names scene singletons for the log and makes the object that carries a missing one. The template
 * FindOrCreate steers it by the number of instances it counts: one leads to LogFound, several to
 * LogSeveral with the first still returned, none to CreateHolder and, once the component is added,
 * LogCreated.
 */
#include "utility/SingletonLookup.h"

#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace util {

std::string SingletonLookup::FullName(const std::type_info& type) {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type))
    return info->fullName();
  return engine::ReadableTypeName(type);
}

std::string SingletonLookup::Describe(const engine::Component& instance) {
  // The registry is asked about the instance itself; the fallback applies typeid to a reference,
  // which for a polymorphic class yields the derived type rather than Component.
  const engine::TypeInfo* info = engine::TypeRegistry::Global().TypeOf(instance);
  return instance.name() + " (" + (info ? info->fullName() : FullName(typeid(instance))) + ")";
}

void SingletonLookup::LogFound(const engine::Component& instance) {
  engine::Log::Info("[Singleton] " + Describe(instance) + " was created", &instance);
}

void SingletonLookup::LogSeveral(const std::string& typeName, std::size_t count) {
  engine::Log::Error("[Singleton] " + typeName + " already has " + std::to_string(count) +
                     " in the scene");
}

engine::SceneObject& SingletonLookup::CreateHolder(const std::string& typeName) {
  engine::SceneObject& holder = engine::SceneObject::Create("Singleton_" + typeName);
  engine::World::Get().scenes().KeepAcrossLoads(holder);
  return holder;
}

void SingletonLookup::LogCreated(const std::string& typeName, const engine::Component& instance) {
  engine::Log::Warning("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                           Describe(instance) +
                           "' was created on first use and is kept across scene loads.",
                       &instance);
}

}  // namespace util

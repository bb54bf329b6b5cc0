/*
 * Registers event lists and their persistent listeners with the type registry. A listener stores
 * one Value, but content sees five typed argument properties over it: SetArgument writes through
 * the property that was used, and ArgumentAs reads back only a matching kind. The list base is
 * registered before the concrete lists, which differ only in their argument type.
 */
#include "engine/ui/RegisterEventListTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/EventList.h"

namespace engine {
namespace {

using Listener = PersistentListener;

// Content gives a listener's argument under the key of its kind; one argument at most.
template <class T>
void SetArgument(const TypeRegistry& registry, Listener& listener, const T& value) {
  // The five argument properties share this check, so giving both intArgument and floatArgument
  // throws on the second one. Setting an argument again on a listener that already holds one
  // throws as well.
  if (!listener.argument.empty()) throw ArgumentError("a listener takes one argument at most");
  listener.argument = registry.MakeValue(value);
}

// An empty argument or one of another kind reads as T(), with no conversion: a stored int of 7
// gives 7 through intArgument but 0 through floatArgument. Reading all five properties is
// therefore fine whatever is stored.
template <class T>
T ArgumentAs(const Listener& listener, TypeKind kind) {
  const Value& argument = listener.argument;
  if (argument.empty() || argument.type()->kind() != kind) return T();
  if constexpr (std::is_same_v<T, bool>) {
    return argument.AsBool();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return argument.AsInt32();
  } else if constexpr (std::is_same_v<T, float>) {
    return argument.AsFloat();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return argument.AsString();
  } else {
    return Ref<Object>(argument.AsObject());
  }
}

template <class T>
void ArgumentProperty(TypeRegistry& registry, ClassBuilder<Listener>& builder, std::string name,
                      TypeKind kind) {
  // The setter keeps this pointer, so the registry must outlive the accessors registered here.
  const TypeRegistry* r = &registry;
  builder.Property(
      std::move(name), [kind](Listener& l) { return ArgumentAs<T>(l, kind); },
      [r](Listener& l, T value) { SetArgument(*r, l, value); });
}

void RegisterListener(TypeRegistry& registry) {
  auto builder = registry.Struct<Listener>("Engine.UI.PersistentListener");
  builder.Field("target", &Listener::target).Field("method", &Listener::method);
  ArgumentProperty<bool>(registry, builder, "boolArgument", TypeKind::Bool);
  ArgumentProperty<std::int32_t>(registry, builder, "intArgument", TypeKind::Int32);
  ArgumentProperty<float>(registry, builder, "floatArgument", TypeKind::Float);
  ArgumentProperty<std::string>(registry, builder, "stringArgument", TypeKind::String);
  ArgumentProperty<Ref<Object>>(registry, builder, "objectArgument", TypeKind::Ref);
}

// An empty pack registers the list whose Invoke takes no argument. The template keyword is needed
// because the builder's type depends on A.
template <class... A>
void RegisterList(TypeRegistry& registry, std::string name) {
  registry.Class<EventList<A...>>(std::move(name))
      .template Base<EventListBase>()
      .Method("RemoveAllListeners", &EventList<A...>::RemoveAllListeners)
      .Method("Invoke", &EventList<A...>::Invoke);
}

}  // namespace

void RegisterEventListTypes(TypeRegistry& registry) {
  RegisterListener(registry);
  const TypeRegistry* r = &registry;
  registry.Class<EventListBase>("Engine.UI.EventListBase")
      .Property("listeners", &EventListBase::persistentListeners,
                [r](EventListBase& list, std::vector<Listener> listeners) {
                  list.SetPersistentListeners(*r, listeners);
                })
      .Method("GetPersistentEventCount", &EventListBase::GetPersistentEventCount);
  RegisterList<>(registry, "Engine.UI.EventList");
  RegisterList<bool>(registry, "Engine.UI.EventList<bool>");
  RegisterList<float>(registry, "Engine.UI.EventList<float>");
  RegisterList<std::int32_t>(registry, "Engine.UI.EventList<int32>");
  RegisterList<std::string>(registry, "Engine.UI.EventList<string>");
}

}  // namespace engine

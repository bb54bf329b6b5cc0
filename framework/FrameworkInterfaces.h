#pragma once

#include <type_traits>

#include "engine/registry/TypeRegistry.h"
#include "framework/IApplicationLifeCycle.h"
#include "framework/IGamePlayData.h"

namespace fw {

// Records on a class being registered the framework interfaces that its C++ class derives from
// and that its registered bases do not give it yet, so the C++ class is the one source of truth
// for what the application controller looks up. A resolve-target mark calls it on its class.
template <class T, class I>
void RecordInterface(engine::ClassBuilder<T>& builder) {
  if constexpr (std::is_base_of_v<I, T> && !std::is_same_v<I, T>) {
    const engine::TypeInfo& type = builder.type();
    if (!type.IsA(type.registry()->template Declare<I>())) builder.template Implements<I>();
  }
}

template <class T>
void RecordFrameworkInterfaces(engine::ClassBuilder<T>& builder) {
  RecordInterface<T, IApplicationLifeCycle>(builder);
  RecordInterface<T, IGamePlayData>(builder);
}

}  // namespace fw

#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;
class Collider;

// The per-frame hooks a component type may override; the World keeps one dense list per
// hook and only lists the components whose type overrides it.
enum ComponentHook : std::uint32_t {
  kHookFixedStep = 1u << 0,
  kHookFrameStep = 1u << 1,
  kHookLateStep = 1u << 2,
  kHookGui = 1u << 3,
  kHookFocus = 1u << 4,
  kHookPause = 1u << 5,
  kAllHooks = (1u << 6) - 1,
};

// What the typed creation path knows about the most-derived type of an object.
struct ObjectType {
  std::unique_ptr<Object> (*clone)(const Object&) = nullptr;  // nullptr: not copyable
  std::uint32_t hooks = kAllHooks;
};

namespace detail {

// True unless T provably keeps Component's own version. An override T declares out of reach
// (private or protected) counts as overridden.
#define ENGINE_HOOK_OVERRIDDEN(T, Hook, Signature)           \
  [] {                                                       \
    if constexpr (requires { &T::Hook; }) {                  \
      return !std::is_same_v<decltype(&T::Hook), Signature>; \
    } else {                                                 \
      return true;                                           \
    }                                                        \
  }()

template <class T>
constexpr std::uint32_t HooksOf() {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return 0;
  } else {
    std::uint32_t hooks = 0;
    if (ENGINE_HOOK_OVERRIDDEN(T, OnFixedStep, void(Component::*)())) hooks |= kHookFixedStep;
    if (ENGINE_HOOK_OVERRIDDEN(T, OnFrameStep, void(Component::*)())) hooks |= kHookFrameStep;
    if (ENGINE_HOOK_OVERRIDDEN(T, OnLateStep, void(Component::*)())) hooks |= kHookLateStep;
    if (ENGINE_HOOK_OVERRIDDEN(T, OnGui, void(Component::*)())) hooks |= kHookGui;
    if (ENGINE_HOOK_OVERRIDDEN(T, OnApplicationFocus, void(Component::*)(bool))) {
      hooks |= kHookFocus;
    }
    if (ENGINE_HOOK_OVERRIDDEN(T, OnApplicationPause, void(Component::*)(bool))) {
      hooks |= kHookPause;
    }
    return hooks;
  }
}

#undef ENGINE_HOOK_OVERRIDDEN

template <class T>
std::unique_ptr<Object> CloneAs(const Object& original) {
  return std::make_unique<T>(static_cast<const T&>(original));
}

template <class T>
constexpr ObjectType MakeObjectType() {
  ObjectType type;
  if constexpr (std::is_copy_constructible_v<T>) type.clone = &CloneAs<T>;
  type.hooks = HooksOf<T>();
  return type;
}

template <class T>
inline constexpr ObjectType kObjectTypeOf = MakeObjectType<T>();

}  // namespace detail
}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"
#include "engine/registry/TypeInfo.h"

namespace util {

// Which members of a type a look-up covers. A member is selected when its static-ness
// (Instance, Static) and its access (Public; NonPublic for protected and private) are both
// asked for. DeclaredOnly leaves out the members of base classes.
enum class BindingFlags : std::int32_t {
  Default = 0,
  DeclaredOnly = 0x2,
  Instance = 0x4,
  Static = 0x8,
  Public = 0x10,
  NonPublic = 0x20,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
  return static_cast<BindingFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

// Fields, properties and methods of `type` selected by `flags`, base classes first, each in
// declaration order.
std::vector<const engine::MemberInfo*> GetFields(const engine::TypeInfo& type, BindingFlags flags);
std::vector<const engine::MemberInfo*> GetProperties(const engine::TypeInfo& type,
                                                     BindingFlags flags);
std::vector<const engine::MethodInfo*> GetMethods(const engine::TypeInfo& type, BindingFlags flags);

}  // namespace util

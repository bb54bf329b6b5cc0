#pragma once

#include <string_view>

namespace engine {
class TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace util {

// The registered type named `TypeName`, or nullptr. A module is the set of types one layer
// registers under its module name. `TypeName` is a full name, optionally followed by ","
// and a module name. The look-up, in order:
// 1. directly: in the named module, or else among the core types (the engine's module,
//    which holds the built-in value types);
// 2. for a dotted name, in the module named like its first segment;
// 3. in every module, in load order.
const engine::TypeInfo* GetType(std::string_view TypeName);
const engine::TypeInfo* GetType(std::string_view TypeName, const engine::TypeRegistry& registry);

}  // namespace util

#include <algorithm>
#include <string>

#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/Utility.h"

namespace util {

namespace {

// The module the built-in value types belong to: the engine's.
const std::string& CoreModule() {
  return engine::TypeRegistry::Builtin(engine::TypeKind::Bool)->module();
}

// "Full.Name" among the core types, or "Full.Name,module" in that module. The name and the
// module are taken as written; spaces after the comma are part of the separator.
const engine::TypeInfo* FindDirect(std::string_view text, const engine::TypeRegistry& registry) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return registry.Find(text, CoreModule());
  std::string_view module = text.substr(comma + 1);
  module.remove_prefix(std::min(module.find_first_not_of(' '), module.size()));
  return registry.Find(text.substr(0, comma), module);
}

// "Full.Name" in the module named like its first segment ("Full"). Every module is registered
// before any look-up, so there is nothing to load first: finding the type is all there is.
const engine::TypeInfo* FindInFirstSegmentModule(std::string_view name,
                                                 const engine::TypeRegistry& registry) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return nullptr;
  return registry.Find(name, name.substr(0, dot));
}

const engine::TypeInfo* FindInLoadedModules(std::string_view name,
                                            const engine::TypeRegistry& registry) {
  for (const std::string& module : registry.Modules()) {
    if (const engine::TypeInfo* type = registry.Find(name, module)) return type;
  }
  return nullptr;
}

}  // namespace

const engine::TypeInfo* Utility::GetType(std::string_view TypeName) {
  return GetType(TypeName, engine::TypeRegistry::Global());
}

const engine::TypeInfo* Utility::GetType(std::string_view TypeName,
                                         const engine::TypeRegistry& registry) {
  if (const engine::TypeInfo* type = FindDirect(TypeName, registry)) return type;
  if (const engine::TypeInfo* type = FindInFirstSegmentModule(TypeName, registry)) return type;
  return FindInLoadedModules(TypeName, registry);
}

}  // namespace util

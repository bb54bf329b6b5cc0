#pragma once

#include "engine/registry/Value.h"

namespace engine {

class TypeInfo;
class TypeRegistry;

// The conversions of TypeRegistry::Convert.
Value ConvertValue(const TypeRegistry& registry, const Value& value, const TypeInfo* to);

}  // namespace engine

#pragma once

#include <vector>

namespace engine {
class TypeInfo;
}

namespace fw {

// The classes of `types` that carry the resolve-target mark, directly or through a base class,
// stably sorted by their order: classes with equal orders keep the order of `types`. Abstract
// classes are among them; creating one fails.
std::vector<const engine::TypeInfo*> ResolveTargetTypes(
    const std::vector<const engine::TypeInfo*>& types);

}  // namespace fw

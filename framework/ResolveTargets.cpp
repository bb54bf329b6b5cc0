/*
 * Picks the classes marked as resolve targets out of a type list and puts them in creation order.
 */
#include "framework/ResolveTargets.h"

#include <algorithm>

#include "engine/registry/TypeInfo.h"
#include "framework/ResolveTargetAttribute.h"

namespace fw {

namespace {

int ResolveOrder(const engine::TypeInfo* type) {
  // The mark is dereferenced unchecked, so call this only for types that passed the filter below.
  return type->FindMark<ResolveTargetAttribute>(true)->order;
}

}  // namespace

std::vector<const engine::TypeInfo*> ResolveTargetTypes(
    const std::vector<const engine::TypeInfo*>& types) {
  std::vector<const engine::TypeInfo*> targets;
  for (const engine::TypeInfo* type : types) {
    if (type->kind() != engine::TypeKind::Class) continue;
    if (type->FindMark<ResolveTargetAttribute>(true) != nullptr) targets.push_back(type);
  }
  // For A with order 5, B with 0 and C with 5, the result is B, A, C.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const engine::TypeInfo* a, const engine::TypeInfo* b) {
                     return ResolveOrder(a) < ResolveOrder(b);
                   });
  return targets;
}

}  // namespace fw

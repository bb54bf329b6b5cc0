/*
 * Tests marks by their registered type, through IsA rather than dynamic_cast, and passes over
 * marks that have no type.
 */
#include "engine/registry/Mark.h"

#include "engine/registry/TypeInfo.h"

namespace engine {

bool MarkList::Has(const TypeInfo* markType) const {
  for (const MarkInfo& info : marks_) {
    if (info.type != nullptr && info.type->IsA(markType)) return true;
  }
  return false;
}

}  // namespace engine

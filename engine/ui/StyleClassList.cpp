/*
 * Keeps an ordered list of distinct, non-empty names by checking each addition with a linear
 * search of those already there.
 */
#include "engine/ui/StyleClassList.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace engine {

void StyleClassList::SetClasses(std::vector<std::string> classes) {
  classes_.clear();
  for (std::string& name : classes) {
    // The first of equal names keeps its place: a, b, a and an empty name leave a, b.
    if (!name.empty() && !HasClass(name)) classes_.push_back(std::move(name));
  }
}

void StyleClassList::AddClass(std::string name) {
  if (name.empty()) throw ArgumentError("a style class needs a name");
  if (!HasClass(name)) classes_.push_back(std::move(name));
}

void StyleClassList::RemoveClass(std::string_view name) {
  std::erase(classes_, name);
}

bool StyleClassList::HasClass(std::string_view name) const {
  return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

}  // namespace engine

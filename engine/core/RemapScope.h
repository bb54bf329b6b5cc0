#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/ObjectHandle.h"

namespace engine {

// While alive on a thread, copies of objects and Refs made on that thread are redirected:
// an object copied from a mapped original claims the reserved handle, and a Ref to a mapped
// original points at the copy. Instantiate uses it so references inside a copied tree point
// into the copy.
class RemapScope {
 public:
  RemapScope();
  ~RemapScope();
  RemapScope(const RemapScope&) = delete;
  RemapScope& operator=(const RemapScope&) = delete;

  void Map(ObjectHandle original, ObjectHandle copy);

  // The handle a copy of `original` uses, or `original` itself when no scope maps it.
  static ObjectHandle Redirect(ObjectHandle original) {
    return current_ == nullptr ? original : current_->Find(original);
  }
  // True when a scope is active and maps `original`.
  static bool Maps(ObjectHandle original) {
    return current_ != nullptr && !(current_->Find(original) == original);
  }

 private:
  struct Mapping {
    std::uint32_t generation;
    ObjectHandle copy;
  };

  ObjectHandle Find(ObjectHandle original) const;

  static constinit inline thread_local RemapScope* current_ = nullptr;
  RemapScope* previous_;
  std::unordered_map<std::uint32_t, Mapping> map_;
};

}  // namespace engine

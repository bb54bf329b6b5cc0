#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Slot index and generation of an object in the handle table. A slot's generation moves on
// when its object goes, so old handles to it stop resolving.
struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  bool operator==(const ObjectHandle&) const = default;
};

// The process-wide table behind every Ref. Main thread only.
class HandleTable {
 public:
  // The live object behind `handle`, or nullptr.
  static Object* Lookup(ObjectHandle handle) noexcept {
    if (handle.slot >= entries_.size()) return nullptr;
    const Entry& entry = entries_[handle.slot];
    return entry.generation == handle.generation ? entry.object : nullptr;
  }

  static ObjectHandle Acquire(Object* object);
  // A slot kept free for an object that is about to be made; it resolves to nothing until
  // Claim fills it.
  static ObjectHandle Reserve();
  static void Claim(ObjectHandle handle, Object* object);
  // Ends the slot's current generation and makes the slot reusable.
  static void Release(ObjectHandle handle) noexcept;

 private:
  struct Entry {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };

  static inline std::vector<Entry> entries_;
  static inline std::vector<std::uint32_t> free_;
};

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

#pragma once

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectHandle.h"

namespace engine {

class Object;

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
  // Ends the slot's current generation and makes the slot reusable. A slot whose last
  // generation ends is retired instead: wrapping round would let old handles resolve again.
  static void Release(ObjectHandle handle) noexcept;

  // The identity numbers of the objects the table holds.
  static std::unordered_set<std::int32_t> LiveIds();

 private:
  friend class IdentitySeam;

  static constexpr std::uint32_t kLastGeneration = std::numeric_limits<std::uint32_t>::max();

  struct Entry {
    Object* object = nullptr;
    std::uint32_t generation = 1;  // 0 is the empty Ref's generation
  };

  static inline std::vector<Entry> entries_;
  static inline std::vector<std::uint32_t> free_;
};

}  // namespace engine

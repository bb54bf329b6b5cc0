#pragma once

#include <cstdint>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

namespace engine {

// Ages the handle table and the identity counter, so tests reach their limits without
// billions of objects.
class IdentitySeam {
 public:
  // The generation the next object in this free slot gets.
  static void SetGeneration(std::uint32_t slot, std::uint32_t generation) {
    HandleTable::entries_.at(slot).generation = generation;
  }
  static void SetLastId(InstanceId id) { Object::lastId_ = id; }
};

}  // namespace engine

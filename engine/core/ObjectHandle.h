#pragma once

#include <cstdint>

namespace engine {

// Slot index and generation of an object in the handle table. A slot's generation moves on
// when its object goes, so old handles to it stop resolving.
struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine

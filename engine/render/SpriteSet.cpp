/*
 * Finds a picture by name with a linear search.
 */
#include "engine/render/SpriteSet.h"

namespace engine {

const Sprite* SpriteSet::Find(std::string_view name) const {
  for (const SpriteSetEntry& entry : sprites) {
    // The first match decides, even if its reference yields null.
    if (entry.name == name) return entry.sprite.get();
  }
  return nullptr;
}

}  // namespace engine

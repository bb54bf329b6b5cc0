/*
 * Looks up pictures with a bounds check; the random pick rules out an empty list before it draws
 * an index.
 */
#include "utility/SpriteList.h"

#include "engine/core/Random.h"

namespace util {

engine::Sprite* SpriteList::Get(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return spriteList[static_cast<std::size_t>(index)].get();
}

engine::Sprite* SpriteList::GetRandom() const {
  if (spriteList.empty()) return nullptr;
  return Get(engine::Random::Range(0, Count()));
}

}  // namespace util

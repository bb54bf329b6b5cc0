#pragma once

#include <cstdint>

namespace game {

// The four characters a runner can be. The value is also the index into every per-type table:
// section templates, a runner's character views and the character toggles.
enum class CharacterType : std::int32_t { Empty = -1, Nose = 0, Mouth = 1, Hand = 2, Foot = 3 };

}  // namespace game

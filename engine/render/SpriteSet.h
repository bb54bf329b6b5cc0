#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

// One named picture of a sprite set.
struct SpriteSetEntry {
  std::string name;
  Ref<Sprite> sprite;
};

// Named pictures that texts show inline with <sprite name="...">.
class SpriteSet : public DataAsset {
 public:
  std::vector<SpriteSetEntry> sprites;

  // The live sprite of that name, or nullptr.
  const Sprite* Find(std::string_view name) const;
};

}  // namespace engine

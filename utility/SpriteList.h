#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace util {

// A data asset holding a list of pictures, edited in content.
class SpriteList : public engine::DataAsset {
 public:
  std::vector<engine::Ref<engine::Sprite>> spriteList;

  int32_t Count() const { return static_cast<int32_t>(spriteList.size()); }
  // The picture at `index`; nullptr out of range or when the picture is gone.
  engine::Sprite* Get(int32_t index) const;
  // A picture at a uniform index from the shared random source; nullptr for an empty list.
  engine::Sprite* GetRandom() const;
};

}  // namespace util

#pragma once

#include "engine/assets/DataAsset.h"

namespace util {

// A data asset holding one number, edited in content.
class FloatVariable : public engine::DataAsset {
 public:
  float Value = 0.0f;
};

}  // namespace util

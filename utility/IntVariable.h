#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"

namespace util {

// A data asset holding one whole number, edited in content.
class IntVariable : public engine::DataAsset {
 public:
  int32_t value = 0;
};

}  // namespace util

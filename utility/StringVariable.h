#pragma once

#include <string>

#include "engine/assets/DataAsset.h"

namespace util {

// A data asset holding one text, edited in content.
class StringVariable : public engine::DataAsset {
 public:
  std::string value;
};

}  // namespace util

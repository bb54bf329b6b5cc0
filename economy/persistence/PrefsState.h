#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace eco {

// A snapshot of store entries for tools: three parallel lists. Nothing at run time uses it.
class PrefsState : public engine::DataAsset {
 public:
  enum class ValueType { String = 0, Int = 1, Float = 2, Bool = 3 };

  std::vector<std::string> Keys;
  std::vector<ValueType> ValueTypes;
  std::vector<std::string> StringValues;
};

}  // namespace eco

#pragma once

#include <string>

namespace engine {

// A named value that a localised text puts where its translation says {[name]}.
struct LocalizationParameter {
  std::string name;
  std::string value;
};

}  // namespace engine

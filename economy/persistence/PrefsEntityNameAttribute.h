#pragma once

#include <string>
#include <utility>

#include "engine/registry/Mark.h"

namespace eco {

// On an entity class: the name its keys use instead of the class's simple name.
class PrefsEntityNameAttribute : public engine::Mark {
 public:
  explicit PrefsEntityNameAttribute(std::string name) : Name(std::move(name)) {}

  std::string Name;
};

}  // namespace eco

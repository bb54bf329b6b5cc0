#pragma once

#include <string>

namespace engine {

// A component that shows what a LocalizedText on its object produces.
class ILocalizedTextTarget {
 public:
  virtual ~ILocalizedTextTarget() = default;
  virtual void SetLocalizedText(const std::string& text) = 0;
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// A component other than a UI Text that shows what a LocalizedText on its object produces.
class ILocalizedTextTarget {
 public:
  virtual ~ILocalizedTextTarget() = default;
  virtual void SetLocalizedText(const std::string& text) = 0;
};

}  // namespace engine

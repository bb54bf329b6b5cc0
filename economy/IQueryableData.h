#pragma once

#include <string>

namespace eco {

// Content data that can be looked up by a text id.
class IQueryableData {
 public:
  virtual ~IQueryableData() = default;
  virtual std::string GetID() const = 0;
};

}  // namespace eco

#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// Base of the registered data types loaded from content (settings, tables, life cycles).
// Make them with MakeObject so the asset store can copy them.
class DataAsset : public Object {
 public:
  DataAsset() = default;
  explicit DataAsset(std::string name) : Object(std::move(name)) {}
  DataAsset(const DataAsset&) = default;
  DataAsset& operator=(const DataAsset&) = default;
  ~DataAsset() override = default;
};

}  // namespace engine

#pragma once

#include <string>

#include "economy/IQueryableData.h"
#include "engine/assets/DataAsset.h"

namespace eco {

// Base of the data assets that are looked up by id; each concrete asset says what its id is.
class QueryableData : public engine::DataAsset, public IQueryableData {
 public:
  using engine::DataAsset::DataAsset;
  std::string GetID() const override = 0;
};

}  // namespace eco

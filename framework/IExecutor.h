#pragma once

#include <memory>

#include "framework/IResumable.h"

namespace fw {

// Accepts resumables to be stepped on its passes.
class IExecutor {
 public:
  virtual ~IExecutor() = default;
  virtual void Add(std::shared_ptr<IResumable> resumable) = 0;
};

}  // namespace fw

#pragma once

#include <memory>

#include "utility/MethodInvoker.h"
#include "utility/ReflectionCacheTypes.h"

namespace util {

// Makes a new method invoker for each descriptor it is given.
class MethodInvokerFactory : public InvokerFactory {
 public:
  std::shared_ptr<IMethodInvoker> Create(const engine::MethodInfo* const& key) override {
    return std::make_shared<MethodInvoker>(key);
  }
};

}  // namespace util

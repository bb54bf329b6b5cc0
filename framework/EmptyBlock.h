#pragma once

#include "engine/routine/Enumerator.h"

namespace fw {

// A block that ends at its first step. Stateless, so one instance can be shared.
class EmptyBlock final : public engine::IEnumerator {
 public:
  bool MoveNext() override { return false; }
  // There is never an element; raises InvalidOperationError.
  const engine::Yielded& Current() const override;
  void Reset() override {}
};

}  // namespace fw

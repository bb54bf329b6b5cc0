#pragma once

#include <concepts>
#include <type_traits>

namespace engine {

// Base of every object a step sequence may yield besides "nothing" and a nested sequence
// (waits, operations). Runners inspect it with dynamic_cast.
class Yieldable {
 public:
  virtual ~Yieldable() = default;
};

// A wait object handed over by value: the step's value keeps a shared copy of it.
template <typename T>
concept OwnedYieldable = std::derived_from<T, Yieldable> && !std::is_reference_v<T>;

}  // namespace engine

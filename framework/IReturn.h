#pragma once

namespace fw {

// Where a nested block reports its result.
template <typename T>
class IReturn {
 public:
  virtual ~IReturn() = default;
  virtual void Accept(T result) = 0;
};

}  // namespace fw

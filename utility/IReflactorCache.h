#pragma once

namespace util {

// Hands out one value per key, made on first request.
template <class K, class V>
class IReflactorCache {
 public:
  virtual ~IReflactorCache() = default;
  virtual V Get(const K& key) = 0;
};

}  // namespace util

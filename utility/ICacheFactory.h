#pragma once

namespace util {

// Makes the value a cache keeps for a key.
template <class K, class V>
class ICacheFactory {
 public:
  virtual ~ICacheFactory() = default;
  virtual V Create(const K& key) = 0;
};

}  // namespace util

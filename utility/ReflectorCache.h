#pragma once

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "utility/IReflactorCache.h"

namespace util {

// A thread-safe cache that makes each entry once. Look-ups share the read lock; a miss takes
// the write lock, looks again and only then creates, so concurrent first requests for one
// key all receive the same entry. An error in Create leaves nothing behind.
template <class K, class V>
class ReflectorCache : public IReflactorCache<K, V> {
 public:
  V Get(const K& key) override {
    {
      std::shared_lock read(m_rwLock);
      if (auto found = m_cache.find(key); found != m_cache.end()) return found->second;
    }
    std::unique_lock write(m_rwLock);
    if (auto found = m_cache.find(key); found != m_cache.end()) return found->second;
    V created = Create(key);
    return m_cache.emplace(key, std::move(created)).first->second;
  }

 protected:
  virtual V Create(const K& key) = 0;

 private:
  std::unordered_map<K, V> m_cache;
  std::shared_mutex m_rwLock;
};

}  // namespace util

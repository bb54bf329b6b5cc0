#pragma once

#include <memory>
#include <mutex>

namespace util {

// A plain object made with T's default constructor on first access. Safe from any thread.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    std::lock_guard lock(lockObj);
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

 private:
  static inline std::unique_ptr<T> instance;
  static inline std::mutex lockObj;
};

}  // namespace util

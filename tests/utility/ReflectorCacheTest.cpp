/*
 * Checks how a reflector cache creates its entries: one creation per key even when many threads
 * ask at once, and no entry or held lock after a creation that throws. The concurrent test swaps a
 * counting factory into CacheFactories, which the cache uses to make its accessor. The failure
 * test derives its own cache and overrides Create directly, so it needs no factory. A last test
 * checks that CacheFactories rejects null.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/utility/ReflectionFixtures.h"
#include "utility/CacheFactories.h"
#include "utility/PropertyAccessorCache.h"
#include "utility/PropertyAccessorFactory.h"
#include "utility/ReflectorCache.h"

namespace {

using namespace reflection_test;

// Counts the accessors it makes, slowly, so that concurrent first requests overlap.
class CountingFactory : public util::PropertyAccessorFactory {
 public:
  std::shared_ptr<util::IAccessor> Create(const engine::MemberInfo* const& key) override {
    // Counting comes before the sleep, so a second thread that got in while the first one sleeps
    // would be counted as well.
    ++made;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return util::PropertyAccessorFactory::Create(key);
  }
  // Atomic because several threads could run Create together if the cache let them through.
  std::atomic<int> made = 0;
};

// Puts the plain factory back however the test ends.
struct FactoryGuard {
  explicit FactoryGuard(std::shared_ptr<util::AccessorFactory> factory) {
    util::CacheFactories::SetPropertyAccessorFactory(std::move(factory));
  }
  ~FactoryGuard() {
    util::CacheFactories::SetPropertyAccessorFactory(
        std::make_shared<util::PropertyAccessorFactory>());
  }
};

TEST(ReflectorCache, ThreadsAskingAtOnceShareOneAccessor) {
  auto counting = std::make_shared<CountingFactory>();
  // Must be in place before the cache is first asked for an accessor, or the counting factory
  // would not be the one that makes it.
  FactoryGuard guard(counting);
  util::PropertyAccessorCache cache;
  const engine::MemberInfo* label = Member("label");

  constexpr int kThreads = 8;
  // Holds each thread until all eight have arrived, so that their requests reach the empty cache
  // close together.
  std::latch start(kThreads);
  std::vector<std::shared_ptr<util::IAccessor>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own slot of a vector that is already full size, so the results need no lock.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      got[i] = cache.Get(label);
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(counting->made, 1);
  // Compares pointers, so equal accessors made separately would fail.
  for (const auto& accessor : got) EXPECT_EQ(accessor, got[0]);
  EXPECT_EQ(cache.Get(label), got[0]);
}

// Fails the first time it is asked to create, then works.
class FlakyCache : public util::ReflectorCache<int, std::shared_ptr<int>> {
 public:
  int attempts = 0;

 protected:
  std::shared_ptr<int> Create(const int& key) override {
    // The attempt is counted before the throw, so the failed one is included in the total.
    if (++attempts == 1) throw std::runtime_error("first create fails");
    return std::make_shared<int>(key * 10);
  }
};

TEST(ReflectorCache, ErrorInCreateStoresNothingAndFreesTheLock) {
  FlakyCache cache;
  EXPECT_THROW(cache.Get(4), std::runtime_error);

  // A lock left held would block this thread for good.
  auto retry = std::async(std::launch::async, [&] { return cache.Get(4); });
  ASSERT_EQ(retry.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const std::shared_ptr<int> entry = retry.get();
  EXPECT_EQ(*entry, 40);
  EXPECT_EQ(cache.Get(4), entry);
  // The first attempt threw and the second made the entry 4 * 10 = 40. The last Get found that
  // entry stored, so it added no third attempt.
  EXPECT_EQ(cache.attempts, 2);
}

TEST(CacheFactories, RefusesANullFactory) {
  EXPECT_THROW(util::CacheFactories::SetFieldAccessorFactory(nullptr), engine::ArgumentError);
  // The refused call leaves a usable factory in place.
  EXPECT_NE(util::CacheFactories::FieldAccessorFactory(), nullptr);
}

}  // namespace

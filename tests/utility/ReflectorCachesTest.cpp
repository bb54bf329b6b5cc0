#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "tests/utility/ReflectionFixtures.h"
#include "utility/CacheFactories.h"
#include "utility/PropertyAccessorCache.h"
#include "utility/PropertyAccessorFactory.h"
#include "utility/ReflectionUtility.h"
#include "utility/ReflectorCaches.h"

namespace {

using namespace reflection_test;

// Puts the plain cache and factory back however the test ends.
struct PlainCachesGuard {
  ~PlainCachesGuard() {
    util::ReflectorCaches::SetPropertyAccessorCache(
        std::make_shared<util::PropertyAccessorCache>());
    util::CacheFactories::SetPropertyAccessorFactory(
        std::make_shared<util::PropertyAccessorFactory>());
  }
};

// Readers go through the shared cache, and through the shared factory each time a fresh cache
// makes its accessor, while another thread keeps replacing both. Every read must see a whole
// cache; a thread sanitizer build checks that the slots take no part in a data race.
TEST(ReflectorCaches, ReplacingCachesWhileOtherThreadsReadThroughThem) {
  PlainCachesGuard guard;
  const engine::MemberInfo* label = Member("label");
  constexpr int kReaders = 4;
  constexpr int kRounds = 2000;
  std::latch start(kReaders + 1);
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kReaders; ++i) {
    threads.emplace_back([&] {
      Gauge gauge;
      const engine::Instance self = InstanceOf(gauge);
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) {
        if (util::ReflectionUtility::FastGetValue(label, self).AsString() != "gauge") ++wrong;
      }
    });
  }
  threads.emplace_back([&] {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      util::ReflectorCaches::SetPropertyAccessorCache(
          std::make_shared<util::PropertyAccessorCache>());
      util::CacheFactories::SetPropertyAccessorFactory(
          std::make_shared<util::PropertyAccessorFactory>());
    }
  });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace

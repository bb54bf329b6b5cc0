/*
 * Eight threads ask for the same singleton at once, and the test checks that one object is
 * constructed and that every thread gets its address.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "utility/Singleton.h"

namespace util {
namespace {

struct Counted {
  Counted() { ++made; }
  static inline std::atomic<int> made = 0;
};

TEST(SingletonTest, ThreadsRacingForTheFirstAccessShareOneInstance) {
  std::vector<const Counted*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot, and the joins come before any read.
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &Singleton<Counted>::Instance(); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(Counted::made, 1);
  for (const Counted* instance : seen) EXPECT_EQ(instance, &Singleton<Counted>::Instance());
}

}  // namespace
}  // namespace util

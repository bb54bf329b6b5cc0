/*
 * Checks that coroutine frames may cross threads: one made on a thread that has ended can still be
 * stepped and disposed of here, and memory released by such a thread serves a later request of the
 * same size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/routine/Enumerator.h"

namespace engine {
namespace {

Enumerator Count(int& steps) {
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

TEST(FramePool, AFrameOutlivesTheThreadThatMadeIt) {
  int steps = 0;
  Enumerator kept;
  std::thread([&] {
    std::vector<Enumerator> passing;
    for (int i = 0; i < 100; ++i) passing.push_back(Count(steps));
    kept = Count(steps);
    // One step on the maker's thread and one on this thread give steps = 2. The hundred passing
    // sequences are never stepped and add nothing.
    kept.MoveNext();
  }).join();
  EXPECT_TRUE(kept.MoveNext());
  EXPECT_EQ(steps, 2);
  kept.Dispose();
}

TEST(FramePool, FramesFreedByAThreadThatEndedAreReusedByOthers) {
  constexpr std::size_t kSize = 4000;  // a size no routine frame of these tests has
  std::vector<void*> freed;
  std::thread([&] {
    for (int i = 0; i < 3; ++i) freed.push_back(FramePool::Allocate(kSize));
    for (void* frame : freed) FramePool::Release(frame, kSize);
  }).join();
  void* reused = FramePool::Allocate(kSize);
  EXPECT_NE(std::find(freed.begin(), freed.end(), reused), freed.end());
  FramePool::Release(reused, kSize);
}

}  // namespace
}  // namespace engine

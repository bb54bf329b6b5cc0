/*
 * Queues work for the main thread, from a worker and from the main thread itself, and steps frames
 * to see where and when it runs. A frame drains the queue until it is empty, including work added
 * meanwhile. Neither an action that throws nor one that destroys the dispatcher ends that drain.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/MainThreadDispatcher.h"

namespace util {
namespace {

TEST(MainThreadDispatcherTest, WorkFromAWorkerThreadRunsOnTheMainThreadInTheNextFrame) {
  ServiceWorld w;
  // The dispatcher is created here, on the main thread, before the worker first uses it.
  MainThreadDispatcher::Instance();
  w.Frames();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  long long ranInFrame = -1;
  std::thread worker([&] {
    MainThreadDispatcher::Enqueue([&] {
      ranOn = std::this_thread::get_id();
      ranInFrame = engine::Time::frameCount();
    });
  });
  // Joining first makes it safe to read the shared variables; -1 then shows that enqueuing alone
  // ran nothing.
  worker.join();
  EXPECT_EQ(ranInFrame, -1);
  w.Frames();
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(ranInFrame, 2);
}

TEST(MainThreadDispatcherTest, WorkQueuedWhileDrainingRunsInTheSameFrameInOrder) {
  ServiceWorld w;
  MainThreadDispatcher::Instance();
  std::vector<int> order;
  MainThreadDispatcher::Enqueue([&] {
    order.push_back(1);
    // The action pushing 2 is already waiting, so this one lands behind it.
    MainThreadDispatcher::Enqueue([&] { order.push_back(3); });
  });
  MainThreadDispatcher::Enqueue([&] { order.push_back(2); });
  w.Frames();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcherTest,
     AQueuedRoutineStartsOnTheDispatcherAndAFailingActionDoesNotStopTheRest) {
  ServiceWorld w;
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  int steps = 0;
  // The counter is a parameter because a coroutine does not keep its lambda's captures alive. It
  // runs to the yield in the first frame and finishes in the second.
  auto routine = [](int& count) -> engine::Enumerator {
    ++count;
    co_yield nullptr;
    ++count;
  };
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("queued work failed"); });
  MainThreadDispatcher::Enqueue(engine::EnumeratorRef(routine(steps)));
  w.Frames();
  EXPECT_EQ(steps, 1);
  w.Frames();
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(dispatcher.isActiveAndEnabled());
}

TEST(MainThreadDispatcherTest, AnActionThatDestroysTheDispatcherDoesNotStopTheRestOfThatFrame) {
  ServiceWorld w;
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  std::vector<int> order;
  MainThreadDispatcher::Enqueue([&] {
    order.push_back(1);
    engine::DestroyNow(dispatcher.sceneObject());
  });
  MainThreadDispatcher::Enqueue([&] { order.push_back(2); });
  w.Frames();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace util

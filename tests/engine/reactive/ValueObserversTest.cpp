/*
 * Exercises ObserveValue, which reads a getter once a frame, between the frame steps and the late
 * steps, and calls back on the first value and on each change. An observation belongs to a
 * component and ends with it, or earlier through its Subscription. The tests drive a World by hand
 * with Step() and compare what the callbacks recorded, including cases where a callback ends
 * observations or destroys owners during the pass.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/reactive/ValueObservers.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Changes `value` in its frame step and records the phases around the observation.
class Changer : public Component {
 public:
  // Neither pointer is owned, so the test's value and log must outlive the component's last step.
  Changer(int* value, Lines* log) : value_(value), log_(log) {}
  void OnFrameStep() override {
    // One entry is used per frame; once the list is empty, the value stays as it is.
    if (!next.empty()) {
      *value_ = next.front();
      next.erase(next.begin());
    }
    log_->push_back("frame step");
  }
  void OnLateStep() override { log_->push_back("late step"); }
  std::vector<int> next;

 private:
  int* value_;
  Lines* log_;
};

class Host : public Component {};

TEST(ValueObserversTest, ReportsTheFirstValueThenEachChangeAfterTheFrameSteps) {
  World world;
  int value = 0;  // the first read comes after this frame's step sets 1
  Lines log;
  auto& changer = SceneObject::Create("Changer").AddComponent<Changer>(&value, &log);
  changer.next = {1, 1, 2, 2, 3};
  ObserveValue(
      changer, [&] { return value; },
      [&](int seen) { log.push_back("seen " + std::to_string(seen)); });
  for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
  EXPECT_EQ(log, (Lines{"frame step", "seen 1", "late step",  // first value
                        "frame step", "late step",            // 1 again: no call
                        "frame step", "seen 2", "late step",  //
                        "frame step", "late step",            // 2 again
                        "frame step", "seen 3", "late step"}));
}

// NaN differs from itself, so a bare != would report a change in every NaN frame. Here 1, the
// first NaN and the first 2 call back, which makes 3 calls in 6 frames.
TEST(ValueObserversTest, ANaNThatStaysNaNIsNoChange) {
  World world;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> values = {1, nan, nan, nan, 2, 2};
  std::size_t frame = 0;
  int calls = 0;
  auto& host = SceneObject::Create("Host").AddComponent<Host>();
  ObserveValue(
      host, [&] { return values[frame]; }, [&](float) { ++calls; });
  // The getter reads through this same counter by reference, so advancing it is what supplies the
  // next value.
  for (; frame < values.size(); ++frame) world.Step(0.02f);
  EXPECT_EQ(calls, 3) << "1, then NaN once, then 2";
}

TEST(ValueObserversTest, UnsubscribingEndsItFromAnywhereEvenInsideACallback) {
  World world;
  auto& host = SceneObject::Create("Host").AddComponent<Host>();
  int value = 0;
  std::vector<int> first;
  std::vector<int> second;
  // Declared ahead of both observations because the first callback captures it by reference. The
  // callbacks first run in Step(), when both subscriptions have been assigned.
  Subscription secondSubscription;
  Subscription firstSubscription = ObserveValue(
      host, [&] { return value; },
      [&](int seen) {
        first.push_back(seen);
        if (seen == 1) {
          // Ends itself and the one after it in the same pass.
          firstSubscription.Unsubscribe();
          secondSubscription.Unsubscribe();
        }
      });
  secondSubscription = ObserveValue(
      host, [&] { return value; }, [&](int seen) { second.push_back(seen); });
  // Both see 0 in this frame. In the next, the first sees 1 and ends both, so the second does not
  // get the 1 although its turn was still to come in that pass.
  world.Step(0.02f);
  value = 1;
  world.Step(0.02f);
  value = 2;
  world.Step(0.02f);
  EXPECT_EQ(first, (std::vector<int>{0, 1}));
  EXPECT_EQ(second, (std::vector<int>{0}));
  EXPECT_FALSE(firstSubscription.active());
  EXPECT_FALSE(secondSubscription.active());
  firstSubscription.Unsubscribe();  // again: nothing happens
  EXPECT_EQ(world.GetOrAddSystem<ValueObservers>().count(), 0u);
}

TEST(ValueObserversTest, StopsWithItsOwnerWhicheverCallbackDestroysIt) {
  World world;
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  auto& ownerA = a.AddComponent<Host>();
  auto& ownerB = b.AddComponent<Host>();
  int value = 0;
  Lines log;
  Subscription late;
  // A's callback destroys A itself at once and B at the end of the frame, and subscribes a
  // new observation on a third object; B's observation runs this frame (B lives until the
  // frame ends), then stops.
  SceneObject& c = SceneObject::Create("C");
  auto& ownerC = c.AddComponent<Host>();
  const Subscription onA = ObserveValue(
      ownerA, [&] { return value; },
      [&](int seen) {
        log.push_back("A " + std::to_string(seen));
        if (seen != 1) return;
        // The callback goes on using its captures after its own owner is gone, so the running
        // callback has to stay alive until it returns.
        DestroyNow(a);
        Destroy(b);
        // An observation added during a pass starts with the next frame: value is 1 now, yet C's
        // first line is "C 2".
        late = ObserveValue(
            ownerC, [&] { return value; }, [&](int v) { log.push_back("C " + std::to_string(v)); });
      });
  const Subscription onB = ObserveValue(
      ownerB, [&] { return value; }, [&](int seen) { log.push_back("B " + std::to_string(seen)); });
  world.Step(0.02f);
  value = 1;
  world.Step(0.02f);
  value = 2;
  world.Step(0.02f);
  EXPECT_EQ(log, (Lines{"A 0", "B 0", "A 1", "B 1", "C 2"}));
  EXPECT_FALSE(onA.active());
  EXPECT_FALSE(onB.active());
  EXPECT_TRUE(late.active());
}

TEST(ValueObserversTest, AGetterThatThrowsIsLoggedAndTheOthersGoOn) {
  World world;
  auto& host = SceneObject::Create("Host").AddComponent<Host>();
  std::vector<std::string> seen;
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void, leaving no value to observe.
  ObserveValue(
      host, []() -> std::string { throw std::runtime_error("no value"); },
      [&](const std::string&) { seen.push_back("never"); });
  ObserveValue(
      host, [] { return std::string("text"); }, [&](const std::string& v) { seen.push_back(v); });
  // The getters first run in Step(), so capturing from here on catches the error.
  LogCapture log;
  world.Step(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"text"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine

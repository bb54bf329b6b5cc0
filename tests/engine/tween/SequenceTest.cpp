/*
 * Checks how a sequence lays tweens, callbacks and pauses on one timeline, and what becomes of
 * them when it is killed, restarted or added to while it runs. Each test builds a sequence, steps
 * the fixture's World in frames of 0.25 s, and reads `value`, the transform or the `log` that
 * callbacks fill. Times are multiples of the frame, so items begin and end exactly on one.
 * Callbacks that capture locals by reference need those locals to outlive the stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/Destroy.h"
#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;
using Strings = std::vector<std::string>;

// Frame by frame, at 0.25 s, what each step of a sequence reports.
TEST_F(SequenceTest, AppendJoinInsertAndCallbacksOnOneTimeline) {
  Tween a = ValueTo(1.0f, 0.5f);
  Tween b = Tweens::Scale(transform, 2.0f, 0.5f);
  Tween c = Tweens::LocalMoveX(transform, 1.0f, 0.25f).SetDelay(0.25f);
  Tween d = Tweens::LocalMoveY(transform, 1.0f, 0.25f);
  Sequence s = Tweens::NewSequence();
  Trace(s, "s");
  s.Append(a)                                                 // 0 - 0.5
      .Join(b)                                                // 0 - 0.5
      .AppendCallback([this] { log.push_back("callback"); })  // 0.5
      .Append(c)                                              // 0.5 - 1 (its delay inside)
      .Insert(0.25f, d)                                       // 0.25 - 0.5
      .AppendInterval(0.5f);                                  // 1 - 1.5
  // An item that already belongs to a sequence still takes callbacks through its own handle.
  for (auto [item, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}}) {
    item->OnStart([this, name] { log.push_back(std::string(name) + ":start"); })
        .OnComplete([this, name] { log.push_back(std::string(name) + ":complete"); });
  }
  // 0.5 for a and b together, 0.5 for c with its delay, 0.5 for the pause. d lies inside the first
  // half second, and a callback takes no time.
  EXPECT_FLOAT_EQ(s.length(), 1.5f);
  // Items run in the order they were added, not by start time: at 0.5 the callback is logged
  // before d completes, although d began at 0.25. c reports its start at 0.75, once its delay is
  // over. The last, empty row shows that nothing is reported after the end.
  const Strings frames[] = {
      {"s:start", "a:start", "b:start", "d:start", "s:update"},            // 0.25
      {"a:complete", "b:complete", "callback", "d:complete", "s:update"},  // 0.5
      {"c:start", "s:update"},                                             // 0.75
      {"c:complete", "s:update"},                                          // 1.0
      {"s:update"},                                                        // 1.25
      {"s:update", "s:complete"},                                          // 1.5
      {},
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    log.clear();
    Frames(1);
    EXPECT_EQ(log, frames[i]) << "frame " << i + 1;
  }
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(a.IsActive());  // the items die with their sequence
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(transform.localPosition(), Vector3(1.0f, 1.0f, 0.0f));
}

// An item advances only on its sequence's time. The pause fills the first four frames, so `value`
// stays 0; two more take a halfway through its second.
TEST_F(SequenceTest, ItemsBelongToTheSequenceAndDoNotRunOnTheirOwn) {
  Tween a = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence().AppendInterval(1.0f);
  s.Append(a);
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // An item has one owner, so a second sequence refuses it. Appending a sequence to itself, or to
  // one it already contains, would make a loop and is refused too.
  EXPECT_THROW(Tweens::NewSequence().Append(a), InvalidOperationError);
  EXPECT_THROW(s.Append(s), ArgumentError);
  Sequence outer = Tweens::NewSequence();
  outer.Append(s);
  EXPECT_THROW(s.Append(outer), ArgumentError);
}

// Join takes the start of the item added last, the scale at 0.5, and not the start of the
// sequence. The length therefore stays 1.0, and at 0.75 the move is halfway.
TEST_F(SequenceTest, JoinStartsWithTheItemAddedLast) {
  Sequence s = Tweens::NewSequence();
  s.Append(ValueTo(1.0f, 0.5f))
      .Append(Tweens::Scale(transform, 2.0f, 0.5f))
      .Join(Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.length(), 1.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 0.5f);
}

// Once a sequence runs, Join places the item at the present time instead. Joined at 0.5, a tween
// of 1 s ends at 1.5, so the length grows from 1.0 to 1.5.
TEST_F(SequenceTest, JoiningARunningSequenceStartsNow) {
  Sequence s = Tweens::NewSequence();
  s.Append(ValueTo(1.0f, 1.0f));
  Frames(2);
  float joined = 0.0f;
  s.Join(Tweens::To([&] { return joined; }, [&](float v) { joined = v; }, 2.0f, 1.0f)
             .SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.length(), 1.5f);
  // At 0.75 the joined tween has run 0.25 s: 2.0 x 0.25 = 0.5. Counted from the first item's start
  // it would read 1.5.
  Frames(1);
  EXPECT_FLOAT_EQ(joined, 0.5f);  // from its own start, not half a second into it
  Frames(2);
  EXPECT_FLOAT_EQ(joined, 1.5f);
  EXPECT_TRUE(s.IsActive());  // the sequence grew to hold it
  Frames(1);
  EXPECT_FLOAT_EQ(joined, 2.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillStopsEveryItemWithOrWithoutCompleting) {
  Tween a = ValueTo(4.0f, 1.0f);
  Tween b = Tweens::LocalMoveX(transform, 3.0f, 1.0f);
  Sequence s = Tweens::NewSequence().Append(a).Append(b);
  Trace(b, "b");
  Frames(1);
  // A plain Kill leaves values where they are. b, due at 1.0, never began, so its log stays empty.
  s.Kill();
  Frames(8);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_LT(value, 4.0f);
  EXPECT_TRUE(log.empty());

  Sequence completing = Tweens::NewSequence();
  // The assignment inside the call makes `b` name the new tween, which is the one Trace attaches
  // to next.
  completing.Append(ValueTo(4.0f, 1.0f)).Append(b = Tweens::LocalMoveX(transform, 3.0f, 1.0f));
  Trace(b, "b");
  Frames(1);
  // Kill(true) takes every item to its end, even b, which had not begun, so b starts, updates and
  // completes once within this call.
  completing.Kill(true);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 3.0f);
  EXPECT_EQ(log, (Strings{"b:start", "b:update", "b:complete"}));
  EXPECT_FALSE(completing.IsActive());
}

TEST_F(SequenceTest, KeptSequenceRestartsEveryItem) {
  Tween a = ValueTo(2.0f, 0.5f).SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence().Append(a).Append(Tweens::Scale(transform, 3.0f, 0.5f));
  // Without this the sequence would be gone after its last frame and there would be nothing to
  // restart.
  s.SetAutoKill(false);
  Frames(4);
  EXPECT_TRUE(s.IsComplete());
  ASSERT_TRUE(s.Restart());
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(transform.localScale(), Vector3::one());
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(3);
  EXPECT_EQ(transform.localScale(), Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(SequenceTest, ACallbackThatRestartsItsSequenceLeavesTheLaterItemsAtTheirStart) {
  Tween a = ValueTo(2.0f, 0.5f).SetEase(Ease::Linear);
  Tween b = Tweens::Scale(transform, 3.0f, 0.5f).SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence();
  int restarts = 0;
  s.Append(a)
      .AppendCallback([&] {
        // The replay reaches this callback a second time; the count lets only the first call
        // restart.
        if (restarts++ == 0) s.Restart();
      })
      .Insert(0.25f, b);
  // The restart happens at 0.5, in the middle of the pass over the items. b comes later in that
  // pass and would be halfway at the old time, scaled to 2, if the pass simply went on.
  Frames(2);
  EXPECT_EQ(restarts, 1);
  EXPECT_FLOAT_EQ(value, 0.0f) << "the restart rewound the first item";
  EXPECT_EQ(transform.localScale(), Vector3::one())
      << "an item after the callback does not go on at the time before the restart";
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(transform.localScale(), Vector3::one());
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(transform.localScale(), Vector3(2.0f, 2.0f, 2.0f));
}

// A destroyed target does not end the sequence: it passes the second scale and still reaches the
// callback at 0.5. The kill there works at once, so the next callback, due at the same time, is
// not called.
TEST_F(SequenceTest, CallbackThatKillsItsSequenceOrDestroysATarget) {
  SceneObject& other = SceneObject::Create("other");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(other.transform(), 2.0f, 0.25f))
      .AppendCallback([&] { DestroyNow(other); })
      .Append(Tweens::Scale(other.transform(), 5.0f, 0.25f))
      .AppendCallback([&] {
        log.push_back("killing");
        s.Kill();
      })
      .AppendCallback([&] { log.push_back("after the kill"); })
      .AppendInterval(1.0f);
  Frames(6);
  EXPECT_EQ(log, Strings{"killing"});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, BadTimesAndGoneSequencesAreRefused) {
  Sequence s = Tweens::NewSequence();
  for (const float bad : {-1.0f, std::nanf(""), INFINITY}) {
    EXPECT_THROW(s.Insert(bad, ValueTo(1.0f, 1.0f)), ArgumentError);
    EXPECT_THROW(s.AppendInterval(bad), ArgumentError);
    EXPECT_THROW(s.InsertCallback(bad, [] {}), ArgumentError);
  }
  // A sequence takes no ease of its own, even while it is active.
  EXPECT_THROW(s.SetEase(Ease::Linear), InvalidOperationError);
  s.Kill();
  bool called = false;
  // A killed sequence refuses additions with a different error from the one for a bad time, and
  // drops the callback without calling it.
  EXPECT_THROW(s.AppendCallback([&] { called = true; }), InvalidOperationError);
  EXPECT_THROW(s.Join(ValueTo(1.0f, 0.0f)), InvalidOperationError);
  Frames(4);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(value, 1.0f);  // the tween that could not join runs on its own
}

}  // namespace
}  // namespace engine

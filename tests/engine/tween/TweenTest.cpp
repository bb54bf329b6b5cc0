/*
 * Checks the life of a single tween from delay to completion, and what happens when it is killed,
 * restarted, given bad numbers or loses its target on the way. The tests make tweens on a float or
 * a transform, step the World, and compare values and logged callbacks. Within a frame the order
 * is start, write, update, complete, and many tests step in at one of these points to see that the
 * later ones do not follow. Where a callback uses its own tween, it captures the handle by
 * reference, so the handle must outlive the stepping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Time.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Destroy.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;
using Strings = std::vector<std::string>;

// The frame that uses up the delay already starts the tween and updates it once at its start
// value. From there each frame adds 4.0 x 0.25 = 1.0, and the end falls at 0.5 + 1.0 = 1.5 s.
TEST_F(TweenTest, DelayThenDurationFrameByFrame) {
  Tween tween = ValueTo(4.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Trace(tween, "t");
  struct Frame {
    float value;
    Strings log;
  };
  const Frame frames[] = {
      {0.0f, {}},                       // 0.25: waiting
      {0.0f, {"t:start", "t:update"}},  // 0.5: starts at its start value
      {1.0f, {"t:update"}},
      {2.0f, {"t:update"}},
      {3.0f, {"t:update"}},
      {4.0f, {"t:update", "t:complete"}},  // 1.5: the end, once
      {4.0f, {}},
  };
  for (const Frame& frame : frames) {
    log.clear();
    Frames(1);
    EXPECT_FLOAT_EQ(value, frame.value) << "at " << Time::time();
    EXPECT_EQ(log, frame.log) << "at " << Time::time();
  }
  EXPECT_FALSE(tween.IsActive());
}

// Frame times are floats, some a hair short of their value (0.02f): the sums must still
// end a tween on the frame its duration names.
TEST_F(TweenTest, CompletesOnTheExactFrame) {
  // `frame` counts world steps from 1. For the third case, 0.5 + 1/3 s is 5/6 s, and 5/6 x 60 =
  // 50. A tween with no delay and no duration still needs one step to complete.
  struct Case {
    float dt;
    float delay;
    float duration;
    int frame;
  };
  const Case cases[] = {{1.0f / 60.0f, 0.0f, 0.5f, 30},
                        {1.0f / 60.0f, 0.0f, 1.0f, 60},
                        {1.0f / 60.0f, 0.5f, 1.0f / 3.0f, 50},
                        {0.02f, 0.0f, 1.0f, 50},
                        {0.02f, 0.3f, 0.7f, 50},
                        {1.0f / 60.0f, 0.0f, 0.0f, 1}};
  for (const Case& c : cases) {
    int completedAt = 0;
    int frame = 0;
    ValueTo(1.0f, c.duration).SetDelay(c.delay).OnComplete([&] { completedAt = frame; });
    // 0 means not completed yet, which works because frames count from 1. The limit of 200 ends
    // the loop if the callback never comes.
    while (completedAt == 0 && frame < 200) {
      // Raised before the step, because the callback reads it during the step.
      ++frame;
      world.Step(c.dt);
    }
    EXPECT_EQ(completedAt, c.frame) << c.dt << ": " << c.delay << " + " << c.duration;
  }
}

// Tweens advance after components have had OnFrameStep, so one made there moves by 0.25 of its
// second in the same frame.
TEST_F(TweenTest, ATweenMadeEarlierInTheFrameAdvancesByThatFrame) {
  struct Maker : Component {
    TweenTest* test = nullptr;
    void OnFrameStep() override {
      // Makes one tween only; another in each later frame would also write `value`.
      if (Time::frameCount() == 1) test->ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    }
  };
  object.AddComponent<Maker>().test = this;
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  Tween plain = ValueTo(8.0f, 1.0f).SetEase(Ease::Linear);
  Trace(plain, "plain");
  Frames(1);
  plain.Kill();
  Frames(2);
  // One frame of a linear tween to 8.0 gives 2.0, and the two frames after the kill leave it
  // there.
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_EQ(log, (Strings{"plain:start", "plain:update"}));

  log.clear();
  Tween completing = ValueTo(-1.0f, 1.0f).SetDelay(5.0f);
  Trace(completing, "done");
  Frames(1);
  // The tween is still in its delay of 5 s. Completing skips the rest, writes the end and runs all
  // three callbacks once within this call.
  completing.Kill(true);
  EXPECT_FLOAT_EQ(value, -1.0f);
  EXPECT_EQ(log, (Strings{"done:start", "done:update", "done:complete"}));
  completing.Kill(true);  // gone: nothing happens twice
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KeptTweenRestartsFromItsStartIncludingTheDelay) {
  Tween tween = ValueTo(2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).SetAutoKill(false);
  Trace(tween, "t");
  Frames(4);
  // A kept tween that has ended is active and complete at once, but no longer playing.
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(value, 2.0f);

  log.clear();
  // True here because the tween was kept; after the Kill below there is nothing to rewind and
  // Restart returns false.
  ASSERT_TRUE(tween.Restart());
  EXPECT_FLOAT_EQ(value, 0.0f);  // rewound at once
  Frames(1);
  // The empty log also shows that the rewind wrote the start value without calling OnUpdate.
  EXPECT_TRUE(log.empty());  // the delay again
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(log, (Strings{"t:start", "t:update", "t:update", "t:update", "t:complete"}));
  tween.Kill();
  EXPECT_FALSE(tween.Restart());
}

TEST_F(TweenTest, TimeScaleIndependenceOnRequest) {
  float real = 0.0f;
  Tween scaled = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  // At scale 0 the scaled tween stands still while the other runs 0.5 s. At scale 2 one frame
  // counts as 0.5 s for the first and still as 0.25 s for the second.
  Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, CallbackThatKillsItsOwnTweenStopsItThere) {
  struct Case {
    const char* killer;  // the callback that kills
    Strings log;
    float value;
  };
  const Case cases[] = {
      {"t:start", {"t:start"}, 0.0f},                           // nothing written
      {"t:update", {"t:start", "t:update", "t:update"}, 0.5f},  // halfway: no more updates
  };
  // Each case lets one callback kill: the name just logged is compared with `killer`. Six frames
  // run well past the end at 0.75 s, so a callback that came too late would show in the log.
  for (const Case& c : cases) {
    log.clear();
    value = 0.0f;
    Tween tween = ValueTo(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    tween.OnStart([&] {
      log.push_back("t:start");
      if (log.back() == c.killer) tween.Kill();
    });
    tween.OnUpdate([&] {
      log.push_back("t:update");
      // The first update comes as the delay ends, with `value` at 0, and is let through; the
      // second, at 0.5, kills.
      if (log.back() == c.killer && value == 0.5f) tween.Kill();
    });
    tween.OnComplete([&] { log.push_back("t:complete"); });
    Frames(6);
    EXPECT_EQ(log, c.log) << c.killer;
    EXPECT_FLOAT_EQ(value, c.value) << c.killer;
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, KilledInItsLastUpdateItNeverCompletes) {
  Tween tween;
  bool completed = false;
  // The handle is declared first and assigned here so that the callback can capture it. It is not
  // called before the first step, when the handle is set.
  tween = ValueTo(1.0f, 0.5f)
              .OnUpdate([&] {
                // The end value is already written at this point and only the completion is left,
                // which the kill must still prevent.
                if (value == 1.0f) tween.Kill();
              })
              .OnComplete([&] { completed = true; });
  Frames(4);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbacksMayKillOthersAndMakeNewTweensDuringThePass) {
  float other = 0.0f;
  Tween victim;
  Tween made;
  // Made before the victim, so its turn comes first in the pass, and it completes in the first
  // frame.
  ValueTo(1.0f, 0.25f).OnComplete([&] {
    victim.Kill();
    made = ValueTo(5.0f, 0.5f).SetEase(Ease::Linear);
  });
  victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  Frames(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FLOAT_EQ(other, 0.0f);  // killed before its turn in the same pass
  EXPECT_FLOAT_EQ(value, 1.0f);  // the new tween waits for the next pass
  Frames(1);
  // The new tween began at 1.0 and is halfway to 5.0 after 0.25 of its 0.5 s: 1 + 4 x 0.5 = 3.
  EXPECT_FLOAT_EQ(value, 3.0f);
}

// A tween that would die on completion is still there while OnComplete runs, and a restart at that
// point keeps it alive. Three runs of two frames fit well within the ten, so a fourth completion
// would be noticed.
TEST_F(TweenTest, ACompletionCallbackMayRestartItsOwnTween) {
  Tween tween;
  int completions = 0;
  tween = ValueTo(1.0f, 0.5f).OnComplete([&] {
    if (++completions < 3) tween.Restart();
  });
  Frames(10);
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartedFromItsLastUpdateItPlaysAgainInsteadOfCompleting) {
  Tween tween;
  int completions = 0;
  bool restarted = false;
  tween = ValueTo(1.0f, 0.5f)
              .SetEase(Ease::Linear)
              .OnUpdate([&] {
                // The flag allows one restart; otherwise every arrival at 1.0 would rewind the
                // tween and it would never complete.
                if (value == 1.0f && !restarted) restarted = tween.Restart();
              })
              .OnComplete([&] { ++completions; });
  Frames(2);
  // The update in the second frame rewound the tween, so that frame must neither complete it nor
  // leave the end value behind.
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartedFromItsStartCallbackItWaitsAtItsStart) {
  // A plain tween and a sequence holding one must behave alike, so both go through the same steps
  // behind a Tween handle.
  const std::function<Tween()> makers[] = {
      [&] { return ValueTo(1.0f, 0.5f).SetEase(Ease::Linear); },
      [&] { return Tweens::NewSequence().Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear)); },
  };
  for (const auto& make : makers) {
    value = 0.0f;
    Tween tween = make();
    int starts = 0;
    tween.OnStart([&] {
      if (++starts == 1) tween.Restart();
    });
    // Without the restart this frame would write 0.5. The tween starts a second time in the next
    // frame and reaches 0.5 there.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f) << "nothing moves past the restart";
    Frames(1);
    EXPECT_EQ(starts, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, ACallbackMayReplaceOrClearItselfWhileItRuns) {
  using Setter = Tween& (Tween::*)(InplaceFunction<void()>);
  // Each of the three callbacks is tried twice, once replacing itself and once clearing itself
  // with nullptr.
  const Setter setters[] = {&Tween::OnStart, &Tween::OnUpdate, &Tween::OnComplete};
  for (const Setter set : setters) {
    for (const bool clear : {false, true}) {
      log.clear();
      // One frame long, so whichever callback is under test runs once in each play. It is kept so
      // that it can be played again.
      Tween tween = ValueTo(1.0f, 0.25f).SetAutoKill(false);
      // After `note.reset()` the callback holds the only owning pointer, so `watch` expires
      // exactly when that callback is destroyed.
      auto note = std::make_shared<std::string>("first");
      const std::weak_ptr<std::string> watch = note;
      (tween.*set)([&, note] {
        if (clear) {
          (tween.*set)(nullptr);
        } else {
          (tween.*set)([&] { log.push_back("second"); });
        }
        // Reads its own capture after the tween was given another callback. The running one must
        // live until it returns, or `watch` would have expired and the line would say "gone".
        log.push_back(*note + (watch.expired() ? " gone" : " alive"));
      });
      note.reset();
      Frames(1);
      EXPECT_TRUE(watch.expired()) << "the replaced callback is released after its call";
      // The second play calls the replacement, or nothing if the callback was cleared.
      tween.Restart();
      Frames(1);
      const Strings expected = clear ? Strings{"first alive"} : Strings{"first alive", "second"};
      EXPECT_EQ(log, expected);
    }
  }
}

TEST_F(TweenTest, ACallbackThatMakesItsTweenRunItAgainIsCalledAgain) {
  Tween tween;
  int updates = 0;
  tween = ValueTo(1.0f, 1.0f)
              .SetEase(Ease::Linear)
              .OnUpdate([&] {
                // Completing from inside an update calls OnUpdate again for the final write. The
                // count keeps that second call from killing once more.
                if (++updates == 1) tween.Kill(true);
              })
              .OnComplete([&] { log.push_back("complete"); });
  Frames(1);
  EXPECT_EQ(updates, 2) << "the jump to the end writes and updates once more";
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(log, Strings{"complete"});
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsWithoutTouchingIt) {
  Tween tween = Tweens::LocalMoveX(transform, 4.0f, 1.0f).SetEase(Ease::Linear);
  Trace(tween, "t");
  Frames(1);
  // From here the checks read only the handle and the log, not the transform that has been
  // destroyed.
  DestroyNow(object);
  Frames(3);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(log, (Strings{"t:start", "t:update"}));
}

// One target goes in OnStart, before anything is written, so no update may follow. The other goes
// in OnUpdate, so no later frame may complete the tween.
TEST_F(TweenTest, CallbacksThatDestroyTheTargetEndTheTweenAtOnce) {
  SceneObject& other = SceneObject::Create("other");
  Tween onStart = Tweens::Scale(other.transform(), 3.0f, 1.0f);
  onStart.OnStart([&] { DestroyNow(other); }).OnUpdate([&] { log.push_back("written"); });
  Tween onUpdate = Tweens::LocalMoveY(transform, 1.0f, 1.0f);
  onUpdate.OnUpdate([&] { DestroyNow(object); }).OnComplete([&] { log.push_back("done"); });
  Frames(5);
  EXPECT_FALSE(onStart.IsActive());
  EXPECT_FALSE(onUpdate.IsActive());
  EXPECT_TRUE(log.empty());
}

// A kept tween that has ended has nothing left to play, yet it must not outlast its target: the
// next frame lets it go.
TEST_F(TweenTest, KeptTweenIsReleasedWhenItsTargetGoes) {
  Tween kept = Tweens::PunchScale(transform, Vector3::one(), 0.25f).SetAutoKill(false);
  Frames(2);
  ASSERT_TRUE(kept.IsComplete());
  DestroyNow(object);
  Frames(1);
  EXPECT_FALSE(kept.IsActive());
}

// A tween made with To knows only a getter and a setter. SetTarget gives it an object whose end
// also ends the tween.
TEST_F(TweenTest, ValueTweenTiedToATargetStopsWithIt) {
  Tween tween = ValueTo(1.0f, 1.0f).SetTarget(object);
  Frames(1);
  const float written = value;
  Destroy(object);  // still there for the rest of this frame
  Frames(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_GT(value, written);  // the frame of the Destroy call still wrote
  const float last = value;
  Frames(2);
  EXPECT_FLOAT_EQ(value, last);
}

// Each throw is caught and logged, so the updates at 0.25 and 0.5 give two errors. The third frame
// adds none, as the tween has ended.
TEST_F(TweenTest, ErrorsInCallbacksAreLoggedAndTheTweenGoesOn) {
  LogCapture capture;
  int updates = 0;
  Tween tween = ValueTo(1.0f, 0.5f).OnUpdate([&] {
    ++updates;
    throw InvalidOperationError("boom");
  });
  Frames(3);
  EXPECT_EQ(updates, 2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(TweenTest, ASetterThatThrowsIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  float checked = 0.0f;
  // Back eases overshoot their end; a setter may refuse what lies past it.
  Tween refusing = Tweens::To([&] { return checked; },
                              [&](float v) {
                                if (v > 1.0f) throw ArgumentError("above 1");
                                checked = v;
                              },
                              1.0f, 1.0f)
                       .SetEase(Ease::OutBack);
  // Made after the refusing tween, so its turn comes later in the same pass, where an escaping
  // exception would stop it.
  Tween after = ValueTo(4.0f, 1.0f).SetEase(Ease::Linear);
  EXPECT_NO_THROW(Frames(2));
  // At least one, because how many frames lie above 1 depends on the shape of the ease.
  EXPECT_GE(capture.Count(LogLevel::Error), 1u);
  EXPECT_FLOAT_EQ(value, 2.0f) << "the tweens after it still advance";
  EXPECT_NO_THROW(Frames(2));
  // The last write is exactly 1.0, which the setter accepts, as it refuses only what is above 1.
  EXPECT_FLOAT_EQ(checked, 1.0f) << "it lands on its end";
  EXPECT_FALSE(refusing.IsActive());
}

// The handle is passed by value, so the coroutine keeps its own copy. `resumedAt` is a reference
// and must outlive the routine; it stays 0 until the wait is over.
Enumerator WaitThenMark(Tween tween, long long& resumedAt) {
  co_yield tween.WaitForCompletion();
  resumedAt = Time::frameCount();
}

TEST_F(TweenTest, RoutineWaitingOnATweenResumesInTheFrameItEnds) {
  // Has no behaviour of its own; the routines just need a component to run on.
  struct Host : Component {};
  Host& host = object.AddComponent<Host>();
  long long completedAt = 0;
  long long resumedAt = 0;
  long long killedAt = 0;
  Tween tween = ValueTo(1.0f, 0.75f).OnComplete([&] { completedAt = Time::frameCount(); });
  Tween killed = ValueTo(1.0f, 5.0f);
  host.StartRoutine(WaitThenMark(tween, resumedAt));
  host.StartRoutine(WaitThenMark(killed, killedAt));
  Frames(2);
  EXPECT_EQ(resumedAt, 0);
  // Killed between frames 2 and 3, so its waiter goes on in frame 3 instead of waiting out the 5
  // s.
  killed.Kill();
  Frames(2);
  EXPECT_EQ(completedAt, 3);
  EXPECT_EQ(resumedAt, 3);
  EXPECT_EQ(killedAt, 3);  // a killed tween no longer holds its waiters
}

TEST_F(TweenTest, BadNumbersAreRefused) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const float bad : {kNan, kInf, -kInf, -0.5f}) {
    EXPECT_THROW(ValueTo(1.0f, bad), ArgumentError) << bad;
    EXPECT_THROW(ValueTo(1.0f, 1.0f).SetDelay(bad), ArgumentError) << bad;
  }
  // Negative numbers are missing here because an end value may well be negative; only durations
  // and delays must not be.
  for (const float bad : {kNan, kInf}) {
    EXPECT_THROW(ValueTo(bad, 1.0f), ArgumentError) << bad;
    EXPECT_THROW(ValueTo(1.0f, 1.0f).From(bad), ArgumentError) << bad;
    EXPECT_THROW(ValueTo(1.0f, 1.0f).SetOvershoot(bad), ArgumentError) << bad;
    EXPECT_THROW(Tweens::Move(transform, {0.0f, bad, 0.0f}, 1.0f), ArgumentError) << bad;
  }
  EXPECT_THROW(Tweens::PunchScale(transform, Vector3::one(), 1.0f, -1), ArgumentError);
  EXPECT_THROW(Tweens::PunchScale(transform, Vector3::one(), 1.0f, 5, kNan), ArgumentError);
  // An empty getter is refused when the tween is made, not when it is first read.
  EXPECT_THROW(Tweens::To(
                   std::function<float()>(), [](float) {}, 1.0f, 1.0f),
               ArgumentError);
  // From must match the type the tween works on, so a vector is refused for a float.
  EXPECT_THROW(ValueTo(1.0f, 1.0f).From(Vector3::one()), ArgumentError);
  // Tweens whose setting was refused after they were made still run with what they had. In 2.5 s
  // they bring `value` to 1.0, and no NaN reaches the float or the transform.
  Frames(10);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(std::isnan(transform.position().y));
}

TEST_F(TweenTest, HandlesOfGoneTweensAreSafe) {
  Tween tween = ValueTo(1.0f, 0.0f);
  Frames(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.length(), 0.0f);
  // On a tween that is gone, queries give false or 0 and Kill does nothing, but a setter throws,
  // since its setting would be lost.
  tween.Kill(true);
  EXPECT_THROW(tween.SetDelay(1.0f), InvalidOperationError);
  // A recycled record does not answer for the old handle.
  Tween next = ValueTo(2.0f, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(next.IsActive());
  EXPECT_FALSE(Tween().IsActive());
}

// Uses TEST and not the fixture, whose own World would still be alive when the inner one is gone.
TEST(TweenWithoutWorldTest, HandlesOutliveTheirWorld) {
  Tween tween;
  {
    World world;
    float v = 0.0f;
    tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  }
  EXPECT_FALSE(tween.IsActive());
  // With no World left, Kill does nothing and Restart returns false, while making a new sequence
  // throws.
  tween.Kill();
  EXPECT_FALSE(tween.Restart());
  EXPECT_THROW(Tweens::NewSequence(), InvalidOperationError);
}

}  // namespace
}  // namespace engine

/*
 * Steps coroutine sequences by hand to pin down what their caller sees. Nothing runs before the
 * first MoveNext, Current() holds the value of the latest yield, a nested sequence is stepped by
 * the caller, and an exception leaves through MoveNext. The later tests cover how long a yielded
 * value lives and how a Yielded passes its nested sequence on to an EnumeratorRef.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/routine/Enumerator.h"

namespace engine {
namespace {

Enumerator Inner(int& log) {
  // Each step appends a digit, so one int tells the order: 0 becomes 1, then 1 * 10 + 2 = 12.
  log = log * 10 + 1;
  co_yield nullptr;
  log = log * 10 + 2;
}

Enumerator Outer(int& log) {
  co_yield Inner(log);
  co_yield WaitSeconds{0.5f, true};
  throw std::runtime_error("boom");
}

TEST(Enumerator, StartsLazilyAndYieldsNestedSequencesAndWaits) {
  int log = 0;
  Enumerator outer = Outer(log);
  EXPECT_EQ(log, 0);
  ASSERT_TRUE(outer.MoveNext());
  IEnumerator* inner = outer.Current().Nested();
  ASSERT_NE(inner, nullptr);
  ASSERT_TRUE(inner->MoveNext());
  EXPECT_TRUE(inner->Current().IsNone());
  EXPECT_FALSE(inner->MoveNext());
  EXPECT_EQ(log, 12);
  ASSERT_TRUE(outer.MoveNext());
  ASSERT_NE(outer.Current().Get<WaitSeconds>(), nullptr);
  EXPECT_TRUE(outer.Current().Get<WaitSeconds>()->realtime);
  // The exception ends the sequence: its current value is emptied, and a further step returns
  // false instead of throwing again.
  EXPECT_THROW(outer.MoveNext(), std::runtime_error);
  EXPECT_TRUE(outer.Current().IsNone());
  EXPECT_FALSE(outer.MoveNext());
  EXPECT_TRUE(outer.Done());
  EXPECT_THROW(outer.Reset(), NotSupportedError);
}

// Sets a flag when the last copy goes.
struct Tracked : Yieldable {
  explicit Tracked(bool& gone) : gone(&gone) {}
  // Clears the source's pointer, so a moved-from temporary stays silent when it dies and only the
  // last holder sets the flag.
  Tracked(Tracked&& other) noexcept : gone(std::exchange(other.gone, nullptr)) {}
  ~Tracked() override {
    if (gone) *gone = true;
  }
  bool* gone;
};

Enumerator YieldsTrackedThenWaits(bool& gone) {
  co_yield Tracked(gone);
  // The endless loop keeps the coroutine from finishing, so the flag can be set only by the
  // replacement of the yielded value.
  for (;;) co_yield nullptr;
}

TEST(Enumerator, AYieldedValueIsLetGoByTheNextStep) {
  bool gone = false;
  Enumerator sequence = YieldsTrackedThenWaits(gone);
  ASSERT_TRUE(sequence.MoveNext());
  EXPECT_NE(sequence.Current().As<Tracked>(), nullptr);
  EXPECT_FALSE(gone);
  ASSERT_TRUE(sequence.MoveNext());
  EXPECT_TRUE(gone);
  EXPECT_TRUE(sequence.Current().IsNone());
}

TEST(Yielded, TellsOwnedNestedSequencesFromBorrowedOnesAndHandsThemOver) {
  int log = 0;
  Enumerator borrowed = Inner(log);
  struct Case {
    const char* name;
    std::function<Yielded()> make;
    bool nested;
    bool owned;
    bool coroutine;  // handed over as a coroutine held by value
  };
  const Case cases[] = {
      {"owned coroutine", [&] { return Yielded(Inner(log)); }, true, true, true},
      {"owned object",
       [&] {
         // Held through the interface, it counts as a plain object although it is an Enumerator
         // underneath, so coroutine() gives null for it.
         return Yielded(std::unique_ptr<IEnumerator>(std::make_unique<Enumerator>(Inner(log))));
       },
       true, true, false},
      {"borrowed", [&] { return Yielded(borrowed); }, true, false, false},
      {"nothing", [] { return Yielded(); }, false, false, false},
      {"a wait", [] { return Yielded(WaitSeconds{1.0f}); }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Yielded value = c.make();
    EXPECT_EQ(value.Nested() != nullptr, c.nested);
    EXPECT_EQ(value.OwnsNested(), c.owned);
    IEnumerator* nested = value.Nested();
    auto* coroutine = dynamic_cast<Enumerator*>(nested);
    // Noted before the handover: a coroutine held by value moves into the EnumeratorRef, so its
    // address is no use for the comparison below.
    const Enumerator::Handle frame = coroutine ? coroutine->frame() : Enumerator::Handle();
    EnumeratorRef taken = value.TakeNested();
    EXPECT_EQ(static_cast<bool>(taken), c.nested);
    if (!c.nested) continue;
    EXPECT_TRUE(value.IsNone());
    EXPECT_EQ(taken.owned(), c.owned);
    ASSERT_EQ(taken.coroutine() != nullptr, c.coroutine);
    if (c.coroutine) {  // moved out of the value; its frame is what stays the same
      EXPECT_EQ(taken.coroutine()->frame(), frame);
    } else {
      EXPECT_EQ(taken.get(), nested);
    }
  }
}

}  // namespace
}  // namespace engine

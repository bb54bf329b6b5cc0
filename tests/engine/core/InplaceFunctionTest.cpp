/*
 * Checks a copyable function wrapper that keeps small callables in its own buffer and larger ones
 * on the heap. Counted callables report each construction and destruction to a Tally, so the tests
 * can tell a copy from a move and notice a leak or a double destroy. The same steps run with a
 * small and a large callable, since the two storage paths must behave alike except for how they
 * move. The rest covers empty wrappers, self-assignment, forwarding and typed access to the stored
 * callable.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

int Seven() {
  return 7;
}

// Counts what happens to its copies; `Padding` bytes make it too large for the buffer.
struct Tally {
  int copies = 0;
  int moves = 0;
  int destroys = 0;
  // Goes up with every constructor, copies and moves included, so it must equal destroys once
  // nothing is left alive.
  int made = 0;
};

template <std::size_t Padding>
struct Counted {
  // Points outside the callable, so the counts survive it and are shared by its copies.
  Tally* tally;
  std::array<char, Padding> padding{};

  explicit Counted(Tally& t) : tally(&t) { ++tally->made; }
  Counted(const Counted& other) : tally(other.tally) {
    ++tally->copies;
    ++tally->made;
  }
  Counted(Counted&& other) noexcept : tally(other.tally) {
    ++tally->moves;
    ++tally->made;
  }
  ~Counted() { ++tally->destroys; }
  int operator()() const { return 1; }
};

using Small = Counted<8>;
using Large = Counted<200>;

TEST(InplaceFunctionTest, ClosuresOfRefsAndVectorsAreStoredInPlace) {
  World world;
  Transform& a = SceneObject::Create("a").transform();
  Transform& b = SceneObject::Create("b").transform();
  const Ref<Transform> first(a), second(b), third(a);
  const Vector3 from{1, 2, 3}, to{4, 5, 6};
  const float speed = 2.0f, weight = 0.5f;
  auto closure = [first, second, third, from, to, speed, weight] {
    return first && second && third && from.x + to.x + speed + weight > 0.0f;
  };
  // Stops the build if a Ref or vector grows enough to push this closure over 64 bytes.
  static_assert(sizeof(closure) <= 64);

  const InplaceFunction<bool()> refs = closure;
  const InplaceFunction<int()> pointer = &Seven;
  // The std::function object itself is the stored callable here, so calls pass through two
  // wrappers.
  const InplaceFunction<int()> standard = std::function<int()>(&Seven);
  Tally tally;
  const InplaceFunction<int()> large = Large(tally);
  EXPECT_TRUE(refs.storedInPlace());
  EXPECT_TRUE(pointer.storedInPlace());
  EXPECT_TRUE(standard.storedInPlace());
  EXPECT_FALSE(large.storedInPlace()) << "too large: on the heap";
  EXPECT_TRUE(refs());
  EXPECT_EQ(pointer(), 7);
  EXPECT_EQ(standard(), 7);
  EXPECT_EQ(large(), 1);
}

template <class Stored>
void ExpectCounts(bool inPlace) {
  Tally tally;
  {
    const Stored callable(tally);
    InplaceFunction<int()> original = callable;
    ASSERT_EQ(original.storedInPlace(), inPlace);
    EXPECT_EQ(tally.copies, 1) << "taken by copy from an lvalue";

    InplaceFunction<int()> copy = original;
    EXPECT_EQ(tally.copies, 2);
    // A callable in the buffer has to be move-constructed into the new buffer, which counts one
    // move. A heap callable stays where it is and only its pointer changes hands, so the count
    // stays 0.
    InplaceFunction<int()> moved = std::move(original);
    EXPECT_FALSE(original) << "a moved-from function is empty";
    EXPECT_EQ(tally.moves, inPlace ? 1 : 0) << "a heap callable moves by its pointer";
    EXPECT_EQ(moved(), 1);

    copy = moved;
    EXPECT_EQ(tally.copies, 3);
    copy = nullptr;
    EXPECT_FALSE(copy);
    // Replaces a live callable, so the old one must be destroyed here. The final comparison would
    // show it if it were not.
    moved = Stored(tally);
    EXPECT_EQ(moved(), 1);
  }
  // Compared after the inner scope has ended, when the wrappers and the source callable are gone.
  // A leak leaves destroys below made, a double destroy takes it above.
  EXPECT_EQ(tally.destroys, tally.made) << "every copy is destroyed once";
}

TEST(InplaceFunctionTest, CopiesMovesAndDestroysTheStoredCallable) {
  ExpectCounts<Small>(true);
  ExpectCounts<Large>(false);
}

TEST(InplaceFunctionTest, EmptyFunctionsRaiseWhenCalled) {
  using Function = InplaceFunction<int()>;
  int (*none)() = nullptr;
  // The last two wrap something that is itself empty. Storing the empty std::function as an
  // ordinary callable would make the wrapper look full and raise std::bad_function_call when
  // called.
  const Function empties[] = {Function(), Function(nullptr), Function(std::function<int()>()),
                              Function(none)};
  for (const Function& empty : empties) {
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.storedInPlace());
    EXPECT_THROW(empty(), InvalidOperationError);
  }
}

TEST(InplaceFunctionTest, SelfAssignmentKeepsTheCallable) {
  for (const bool large : {false, true}) {
    Tally tally;
    {
      InplaceFunction<int()> function;
      if (large) {
        function = Large(tally);
      } else {
        function = Small(tally);
      }
      InplaceFunction<int()>& alias = function;
      // Both names are one object. An assignment that destroyed its target first would then copy
      // from a dead callable.
      function = alias;
      EXPECT_EQ(function(), 1);
      // A move normally leaves its source empty, but here the source is also the target and must
      // keep its callable.
      function = std::move(alias);
      EXPECT_EQ(function(), 1);
    }
    EXPECT_EQ(tally.destroys, tally.made);
  }
}

TEST(InplaceFunctionTest, StateArgumentsAndResultsPassThrough) {
  InplaceFunction<int()> counter = [n = 0]() mutable { return ++n; };
  counter();
  EXPECT_EQ(counter(), 2) << "a mutable callable keeps its state between calls";

  // The unique_ptr cannot be copied, so every layer between the caller and the lambda has to move
  // it on.
  InplaceFunction<void(std::string&, std::unique_ptr<int>)> append =
      [](std::string& text, std::unique_ptr<int> number) { text += std::to_string(*number); };
  std::string text = "n=";
  append(text, std::make_unique<int>(4));
  EXPECT_EQ(text, "n=4") << "references and move-only arguments are forwarded";

  const InplaceFunction<std::string()> large = [padding = std::array<char, 100>{'x'}] {
    return std::string(1, padding[0]);
  };
  InplaceFunction<std::string()> copy = large;
  EXPECT_EQ(copy(), "x");
  EXPECT_EQ(large(), "x") << "a heap copy is its own";
}

}  // namespace
TEST(InplaceFunctionTest, TargetIsTheStoredCallableOfThatTypeOnly) {
  // These local types hide the Small and Large aliases declared above.
  struct Small {
    int value;
    void operator()() const {}
  };
  struct Large {
    char bytes[100];
    void operator()() const {}
  };
  InplaceFunction<void()> small = Small{7};
  InplaceFunction<void()> large = Large{{'x'}};
  ASSERT_NE(small.target<Small>(), nullptr);
  EXPECT_EQ(small.target<Small>()->value, 7);
  // Asking for the wrong type gives null rather than a pointer to misread bytes.
  EXPECT_EQ(small.target<Large>(), nullptr);
  ASSERT_NE(large.target<Large>(), nullptr);
  EXPECT_EQ(large.target<Large>()->bytes[0], 'x');
  EXPECT_EQ(InplaceFunction<void()>().target<Small>(), nullptr);
  const InplaceFunction<void()> copy = small;
  EXPECT_EQ(copy.target<Small>()->value, 7);
}

}  // namespace engine

/*
 * Checks a list of components that may be changed while it is being walked. Pass() walks it once
 * and returns the visited names, and a callback can add, remove or mark entries on the way. A
 * removed entry is skipped at once but leaves the storage later, and an added one waits for the
 * next pass, so most tests make a second pass to see the settled list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HookList.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class Probe : public Component {
 public:
  explicit Probe(const char* name) { SetName(name); }
};

class HookListTest : public ::testing::Test {
 protected:
  // The names one ForEach (or ForEachRunning) pass visits; `during` runs on each visit.
  Names Pass(bool runningOnly = false, const std::function<void(Component&)>& during = {}) {
    Names visited;
    const auto visit = [&](Component& component) {
      visited.push_back(component.name());
      if (during) during(component);
    };
    if (runningOnly) {
      list.ForEachRunning(visit);
    } else {
      list.ForEach(visit);
    }
    return visited;
  }

  // Declared before the list, so the probes outlive it.
  Probe a{"A"}, b{"B"}, c{"C"}, d{"D"};
  HookList list{0};
};

TEST_F(HookListTest, PassesKeepTheOrderOfAddingAndAddingTwiceDoesNothing) {
  for (Probe* probe : {&c, &a, &b, &a}) list.Add(*probe);
  EXPECT_EQ(Pass(), (Names{"C", "A", "B"}));
}

TEST_F(HookListTest, AddedDuringAPassWaitsForTheNextOne) {
  list.Add(a);
  list.Add(b);
  EXPECT_EQ(Pass(false,
                 [&](Component& visited) {
                   // C is added before B's turn, yet this pass still ends at B.
                   if (&visited == &a) list.Add(c);
                 }),
            (Names{"A", "B"}));
  EXPECT_EQ(Pass(), (Names{"A", "B", "C"}));
}

TEST_F(HookListTest, RemovedDuringAPassIsSkippedAndCanComeBackAtTheEnd) {
  for (Probe* probe : {&a, &b, &c}) list.Add(*probe);
  EXPECT_EQ(Pass(false,
                 [&](Component& visited) {
                   if (&visited != &a) return;
                   list.Remove(a);  // itself
                   list.Remove(b);  // later in the list
                   // Adding A again does not give it back its old place: it goes behind C, and
                   // this pass does not visit it a second time.
                   list.Add(a);     // back, after the pass
                 }),
            (Names{"A", "C"}));
  EXPECT_EQ(Pass(), (Names{"C", "A"}));
}

TEST_F(HookListTest, NestedPassesSweepOnlyOnceTheOutermostEnds) {
  for (Probe* probe : {&a, &b, &c, &d}) list.Add(*probe);
  Names inner;
  EXPECT_EQ(Pass(false,
                 [&](Component& visited) {
                   if (&visited != &b) return;
                   list.Remove(a);
                   // The inner pass skips A but must not sweep it out, since moving B, C and D up
                   // would shift entries under the outer pass. C goes only after the inner pass,
                   // so the inner one still sees it and the outer one does not.
                   inner = Pass();
                   list.Remove(c);
                 }),
            (Names{"A", "B", "D"}));
  EXPECT_EQ(inner, (Names{"B", "C", "D"}));
  EXPECT_EQ(Pass(), (Names{"B", "D"}));
}

TEST_F(HookListTest, SweepKeepsEachSlotPointingAtItsOwnEntry) {
  for (Probe* probe : {&a, &b, &c, &d}) list.Add(*probe);
  list.Remove(a);
  EXPECT_EQ(Pass(), (Names{"B", "C", "D"}));  // swept before the pass: B..D move up
  // Counting from 0, C moved from place 2 to 1 and D from 3 to 2. If C still remembered place 2,
  // this would remove D instead.
  list.Remove(c);
  list.SetRunning(d, true);
  EXPECT_EQ(Pass(), (Names{"B", "D"}));
  EXPECT_EQ(Pass(true), (Names{"D"}));
}

TEST_F(HookListTest, ForEachRunningSeesTheRunningMarkAtEachEntrysTurn) {
  for (Probe* probe : {&a, &b, &c}) list.Add(*probe);
  list.SetRunning(a, true);
  list.SetRunning(b, true);
  EXPECT_EQ(Pass(true,
                 [&](Component&) {
                   // Runs at A's turn, before B and C are reached: B is now skipped and C is
                   // visited, though it was not running when the pass began.
                   list.SetRunning(b, false);
                   list.SetRunning(c, true);
                 }),
            (Names{"A", "C"}));
  list.Remove(c);
  list.SetRunning(c, true);  // not listed: no effect
  EXPECT_EQ(Pass(true), (Names{"A"}));
  EXPECT_EQ(Pass(), (Names{"A", "B"}));
}

}  // namespace
}  // namespace engine

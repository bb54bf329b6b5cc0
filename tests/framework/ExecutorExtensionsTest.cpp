/*
 * Checks that ExecutorExtensions::Add wraps a block in a routine, adds it to the executor and
 * returns that same routine.
 */
#include <gtest/gtest.h>

#include "framework/Executor.h"
#include "framework/ExecutorExtensions.h"

namespace fw {
namespace {

engine::Enumerator CountResumes(int& resumes) {
  while (true) {
    // Counts through a reference, so the caller's variable must exist at each resume.
    ++resumes;
    co_yield nullptr;
  }
}

TEST(ExecutorExtensions, AddReturnsTheRoutineTheExecutorRuns) {
  Executor executor;
  int resumes = 0;
  auto routine = ExecutorExtensions::Add(executor, CountResumes(resumes));
  EXPECT_TRUE(executor.Contains(routine));

  executor.Resume(0.1f);
  executor.Resume(0.1f);
  EXPECT_EQ(resumes, 2);
  EXPECT_FALSE(routine->Finished());
}

TEST(ExecutorExtensions, EmptyBlockRoutineFinishesAndIsDroppedInItsFirstPass) {
  Executor executor;
  auto routine = ExecutorExtensions::Add(executor, Routine::Empty);
  // An empty block is only discovered by resuming it, so the new routine is not finished yet.
  EXPECT_FALSE(routine->Finished());

  executor.Resume(0.1f);
  EXPECT_TRUE(routine->Finished());
  EXPECT_TRUE(executor.Finished());
}

}  // namespace
}  // namespace fw

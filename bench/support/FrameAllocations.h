#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/support/AllocationCounter.h"

namespace bench {

// Heap allocations of single frames: the most made in one frame and the mean over the frames
// measured.
class FrameAllocations {
 public:
  template <class Step>
  void Measure(Step&& step) {
    Add(Made(step));
  }
  // The allocations `step` makes, not yet added.
  template <class Step>
  std::uint64_t Made(Step&& step) {
    const std::uint64_t before = AllocationCount();
    step();
    return AllocationCount() - before;
  }
  void Add(std::uint64_t made) {
    total_ += made;
    most_ = std::max(most_, made);
    ++frames_;
  }

  std::uint64_t most() const { return most_; }
  std::uint64_t frames() const { return frames_; }
  double mean() const {
    return frames_ > 0 ? static_cast<double>(total_) / static_cast<double>(frames_) : 0.0;
  }

  // The counters "allocs/frame max" and "allocs/frame mean".
  void Report(benchmark::State& state) const {
    state.counters["allocs/frame max"] = static_cast<double>(most_);
    state.counters["allocs/frame mean"] = mean();
  }

 private:
  std::uint64_t total_ = 0;
  std::uint64_t most_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace bench

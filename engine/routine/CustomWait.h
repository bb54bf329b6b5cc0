#pragma once

#include "engine/routine/Yieldable.h"

namespace engine {

// A wait object that engine routines poll once a frame until keepWaiting() turns false.
// One object may be yielded by many routines at once, so it keeps no per-routine state.
// Yield it by reference (`co_yield wait;`) to keep steps allocation-free.
class CustomWait : public Yieldable {
 public:
  virtual bool keepWaiting() = 0;
};

}  // namespace engine

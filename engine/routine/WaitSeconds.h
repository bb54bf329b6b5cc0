#pragma once

namespace engine {

// Waits `seconds` of scaled time, or of real time when `realtime` is set. Travels inline,
// without allocation. Not-a-number and negative lengths are no wait; an infinite one never ends.
struct WaitSeconds {
  float seconds = 0.0f;
  bool realtime = false;
};

}  // namespace engine

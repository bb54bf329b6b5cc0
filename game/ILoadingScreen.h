#pragma once

#include "engine/routine/RoutineHandle.h"

namespace game {

// The splash's loading screen as the match logic sees it: once the game's application controller
// has started, the match logic asks it to play its ending animation.
class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;
  // Starts the ending animation, a routine on the loading screen, and returns its handle.
  virtual engine::RoutineHandle LoadingEnding() = 0;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns the window's SDL events into input events: the left mouse button, fingers (given
// small pointer ids from 0 while they touch), the wheel and the keys the game knows. Mouse
// events that SDL makes up from touches are dropped, so a finger counts once.
class SdlInputTranslator {
 public:
  // False when the event is no input the game reads. `width` and `height` are the window's
  // size in pixels; positions come out with the origin at the bottom left.
  bool Translate(const SDL_Event& event, int width, int height, InputEvent& out);

 private:
  int FingerPointer(std::int64_t finger, bool touching);

  std::vector<std::int64_t> fingers_;  // index: pointer id; -1: free
  Vector2 mouse_;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace util {

// The control event an entry of a sound-effect player's table answers.
enum class PlayTiming : std::int32_t {
  OnActivate = 0,
  OnDeactivate = 1,
  OnHoverEnter = 2,
  OnHoverExit = 3,
  OnClickUp = 4,
  OnClickDown = 5,
  OnScroll = 6,
  DontPlay = 7,
};

}  // namespace util

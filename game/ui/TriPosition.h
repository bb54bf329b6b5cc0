#pragma once

#include <cstdint>

namespace game {

// Where the message bubble's pointer triangle sits.
enum class TriPosition : std::int32_t {
  Up = 0,    // the bubble hangs below its target, pointing up at it
  Down = 1,  // the bubble sits above its target, pointing down
};

}  // namespace game

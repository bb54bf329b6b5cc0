#pragma once

namespace engine {

// Waits for the end of the current frame. Travels inline, without allocation.
struct WaitEndOfFrame {};

}  // namespace engine

#pragma once

namespace engine {

// Waits for the next fixed step. Travels inline, without allocation.
struct WaitFixedStep {};

}  // namespace engine

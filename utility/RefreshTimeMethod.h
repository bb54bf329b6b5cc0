#pragma once

namespace util {

// How the global timer's stamp advances between re-synchronisations with the device clock.
enum class RefreshTimeMethod {
  SystemDateTime = 0,   // recompute from the device clock every frame
  EngineDeltaTime = 1,  // add each frame's time
};

}  // namespace util

#pragma once

namespace ad {

// Seconds of real time an ad request waits for its provider's outcome: the "resultTimeout" of
// the current World's "Settings/Ads" asset, or kDefaultAdResultTimeout without one.
inline constexpr float kDefaultAdResultTimeout = 30.0f;
float AdResultTimeout();

}  // namespace ad

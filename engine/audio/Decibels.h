#pragma once

namespace engine {

// Levels at and below this are silence.
inline constexpr float kSilentDecibels = -80.0f;
// The loudest level a parameter takes.
inline constexpr float kMaximumDecibels = 20.0f;

// The linear gain of a level in decibels: 0 at or below kSilentDecibels, 1 at 0 dB.
float DecibelsToGain(float decibels);

}  // namespace engine

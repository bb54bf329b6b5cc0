#pragma once

namespace engine {

// The shape of a synthesised clip's oscillator; Noise is white noise from a seed.
enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

}  // namespace engine

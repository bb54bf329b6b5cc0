#pragma once

#include <cstdint>

namespace engine {

// The one sample format of every clip and of the device: signed 16-bit stereo frames,
// interleaved, at 44.1 kHz. Files are converted to it when they load.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioChannels = 2;
using AudioSample = std::int16_t;

}  // namespace engine

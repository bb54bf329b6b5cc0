#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

// Decodes a WAV or OGG file through the mixer library into frames of the audio format. Without
// an open output it opens one on the silent "dummy" driver for the time it takes. False with
// a reason naming the file when it cannot.
bool DecodeAudioFile(const std::filesystem::path& path, std::vector<AudioSample>& samples,
                     std::string& error);

}  // namespace engine

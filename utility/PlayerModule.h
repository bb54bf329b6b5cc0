#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "utility/PlayTiming.h"

namespace util {

// One entry of a sound-effect player's table: the clip to request on an event.
struct PlayerModule {
  PlayTiming playTiming = PlayTiming::DontPlay;
  engine::Ref<engine::AudioClip> clip;
};

}  // namespace util

/*
 * Computes a group's path and gain by following the parent links up to the root.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent,
                                 float decibels)
    : Object(std::move(name)), mixer_(&mixer), parent_(parent), decibels_(decibels) {}

std::string AudioMixerGroup::path() const {
  return parent_ != nullptr ? parent_->path() + "/" + name() : name();
}

float AudioMixerGroup::gain() const {
  float gain = 1.0f;
  // Gains multiply as decibels add: a -20 dB group feeding another at -20 dB gives 0.1 * 0.1 =
  // 0.01.
  for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent_) {
    gain *= DecibelsToGain(group->decibels_);
  }
  return gain;
}

}  // namespace engine

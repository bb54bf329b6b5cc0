#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A named bus of a mixer. Players send to one; its level and those of the groups it feeds
// scale what they play. The mixer owns its groups: a Ref to one tests false once the mixer is
// gone.
class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float decibels);

  AudioMixer& audioMixer() const { return *mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  // "Music", or "Master/Music" under a group named Master.
  std::string path() const;

  // The group's own level; the mixer's SetFloat sets it through an exposed parameter.
  float decibels() const { return decibels_; }
  void SetDecibels(float decibels) { decibels_ = decibels; }
  // The linear gain of this group and every group it feeds.
  float gain() const;

 private:
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  float decibels_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioMixerGroupSettings.h"

namespace engine {

class AudioMixerGroup;

// A mixer asset: named groups in a tree, and parameters that expose group levels in decibels.
// A level at or below -80 dB is silence; levels are kept between -80 and +20 dB. A copy has
// groups of its own.
class AudioMixer : public DataAsset {
 public:
  AudioMixer();
  AudioMixer(const AudioMixer& other);
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer() override;

  // Replaces the groups. ArgumentError, leaving the groups as they were, for an empty or
  // repeated name, a parent declared later or not at all, a level that is not a finite
  // number, or a parameter name given twice.
  void SetGroups(std::vector<AudioMixerGroupSettings> groups);
  const std::vector<AudioMixerGroupSettings>& groups() const { return settings_; }

  // The groups whose path is `subPath` or ends with "/" + `subPath`, in declaration order;
  // an empty sub-path matches every group.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  // Sets an exposed parameter; false with an error line for an unknown name or a value that
  // is not a finite number (the level stays).
  bool SetFloat(std::string_view name, float decibels);
  // The parameter's level; false (value untouched) for an unknown name.
  bool GetFloat(std::string_view name, float& decibels) const;

 private:
  void Build();
  AudioMixerGroup* Exposed(std::string_view name) const;

  std::vector<AudioMixerGroupSettings> settings_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine

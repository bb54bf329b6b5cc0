#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/ClipChannel.h"
#include "engine/assets/DataAsset.h"

namespace engine {

// A named animation: curves on properties of an object and its children over `length`
// seconds, played once (holding the last pose) or looping. A data asset loaded from content;
// its name is the clip's name ("Panel_In").
class AnimationClip : public DataAsset {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name) : DataAsset(std::move(name)) {}

  float length() const { return length_; }
  // ArgumentError unless finite and above zero.
  void SetLength(float length);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  const std::vector<ClipChannel>& channels() const { return channels_; }
  void SetChannels(std::vector<ClipChannel> channels);
  void AddChannel(std::string path, ClipProperty property, Curve curve);
  // Counts changes of the length, looping and channels, so bindings can tell they must bind
  // again.
  std::uint32_t revision() const { return revision_; }

 private:
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<ClipChannel> channels_;
  std::uint32_t revision_ = 0;
};

}  // namespace engine

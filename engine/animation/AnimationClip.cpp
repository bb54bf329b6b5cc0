/*
 * Changes a clip's length, loop flag and channels, and raises its revision each time, so comparing
 * revisions tells whether it was edited. Setting an equal value counts as an edit; a refused
 * length does not.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

void AnimationClip::SetLength(float length) {
  if (!std::isfinite(length) || length <= 0.0f) {
    throw ArgumentError("a clip's length must be finite and above zero");
  }
  length_ = length;
  ++revision_;
}

void AnimationClip::SetLoop(bool loop) {
  loop_ = loop;
  ++revision_;
}

void AnimationClip::SetChannels(std::vector<ClipChannel> channels) {
  channels_ = std::move(channels);
  ++revision_;
}

void AnimationClip::AddChannel(std::string path, ClipProperty property, Curve curve) {
  channels_.push_back({std::move(path), property, std::move(curve)});
  ++revision_;
}

}  // namespace engine

/*
 * Times a blend and mixes its fixed start pose with the target passed to Apply on each call, so
 * the target may move meanwhile. Once inactive, Apply returns the target unchanged.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

void CameraBlend::Start(const CameraPose& from, float duration) {
  from_ = from;
  duration_ = duration;
  elapsed_ = 0.0f;
  // Only a positive duration activates the blend, so progress never divides by 0.
  active_ = duration > 0.0f;
}

void CameraBlend::Advance(float deltaTime) {
  if (!active_) return;
  elapsed_ += std::max(deltaTime, 0.0f);
  if (elapsed_ >= duration_) active_ = false;
}

float CameraBlend::progress() const {
  return active_ ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
}

float CameraBlend::weight() const {
  const float t = progress();
  // Smoothstep, flat at both ends: progress 0.25 gives 0.15625 and 0.5 gives 0.5.
  return t * t * (3.0f - 2.0f * t);
}

CameraPose CameraBlend::Apply(const CameraPose& to) const {
  return active_ ? CameraPose::Lerp(from_, to, weight()) : to;
}

}  // namespace engine

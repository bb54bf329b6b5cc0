#pragma once

#include "engine/camera/CameraPose.h"

namespace engine {

// A timed blend from a fixed pose to a moving one, eased in and out.
class CameraBlend {
 public:
  // A blend of zero seconds is over at once.
  void Start(const CameraPose& from, float duration);
  void Cancel() { active_ = false; }
  // Advances by `deltaTime`; the blend ends once the whole duration has passed.
  void Advance(float deltaTime);
  CameraPose Apply(const CameraPose& to) const;

  bool active() const { return active_; }
  // Share of the duration passed, in [0, 1]; 1 when no blend runs.
  float progress() const;
  // The eased progress: the share of the way from the start pose.
  float weight() const;
  float duration() const { return duration_; }

 private:
  CameraPose from_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  bool active_ = false;
};

}  // namespace engine

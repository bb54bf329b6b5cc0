#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/ClipProperty.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
class CanvasGroup;
class Component;
class Curve;
class Graphic;
class RectTransform;
class SceneObject;

// A clip bound to one object tree: each channel's target found once by its path, so sampling
// touches no strings and allocates nothing. Targets are held by Ref; one that is gone is
// skipped. Channels whose path finds nothing, or whose target lacks the component the property
// needs, are dropped with a warning at bind time.
class ClipBinding {
 public:
  ClipBinding() = default;
  ClipBinding(AnimationClip& clip, SceneObject& root);

  // Writes the clip's pose at `clipTime` (seconds into the clip) onto the targets. Group alpha
  // and active flags run hooks that may destroy or deactivate anything, `host` included:
  // sampling stops once `host` is gone or no longer active and enabled, or once the clip is
  // edited. Returns whether `host` still is.
  bool Sample(float clipTime, const Ref<Component>& host) const;

  AnimationClip* clip() const { return clip_.get(); }
  // The clip is gone or its channels changed since binding: bind again.
  bool stale() const;
  std::size_t channelCount() const { return channels_.size(); }

 private:
  struct Target {
    Ref<SceneObject> object;
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
    Ref<RectTransform> rect;
    // The rotation the clip started from; the axes it does not animate keep these angles.
    Vector3 restEuler;
    std::uint32_t firstChannel = 0;
    std::uint32_t channelCount = 0;
  };
  struct Channel {
    const Curve* curve = nullptr;
    ClipProperty property = ClipProperty::LocalPositionX;
    std::uint32_t target = 0;
  };

  // The target's index, or -1 (with a warning) when it lacks what the property needs.
  int TargetIndex(SceneObject& object, ClipProperty property, const AnimationClip& clip);
  void SamplePose(const Target& target, float clipTime) const;
  void SampleUi(const Target& target, float clipTime) const;
  static bool Alive(const Ref<Component>& host);

  Ref<AnimationClip> clip_;
  std::uint32_t revision_ = 0;
  std::vector<Target> targets_;
  std::vector<Channel> channels_;              // grouped by target
  std::vector<std::uint32_t> activeChannels_;  // indices of Active channels, in clip order
};

}  // namespace engine

#include "engine/animation/ClipBinding.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

SceneObject* FindTarget(SceneObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* found = root.transform().Find(path);
  return found != nullptr ? &found->sceneObject() : nullptr;
}

constexpr int kNoSlot = -1;

// Which pose vector a property writes (position, Euler angles, scale), or kNoSlot.
int PoseSlot(ClipProperty property) {
  switch (property) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ:
      return 0;
    case ClipProperty::LocalEulerX:
    case ClipProperty::LocalEulerY:
    case ClipProperty::LocalEulerZ:
      return 1;
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ:
      return 2;
    case ClipProperty::Active:
      break;
  }
  return kNoSlot;
}

float& Axis(Vector3& vector, ClipProperty property) {
  const int axis = static_cast<int>(property) % 3;
  return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

}  // namespace

ClipBinding::ClipBinding(AnimationClip& clip, SceneObject& root)
    : clip_(clip), revision_(clip.revision()) {
  for (const ClipChannel& channel : clip.channels()) {
    SceneObject* object = FindTarget(root, channel.path);
    if (object == nullptr) {
      Log::Warning("Clip '" + clip.name() + "' animates '" + channel.path +
                       "', which is not below '" + root.name() + "'",
                   &root);
      continue;
    }
    channels_.push_back({&channel.curve, channel.property, TargetIndex(*object)});
  }
  std::stable_sort(channels_.begin(), channels_.end(),
                   [](const Channel& a, const Channel& b) { return a.target < b.target; });
  for (std::uint32_t i = 0; i < channels_.size(); ++i) {
    Target& target = targets_[channels_[i].target];
    if (target.channelCount++ == 0) target.firstChannel = i;
    if (channels_[i].property == ClipProperty::Active) activeChannels_.push_back(i);
  }
}

std::uint32_t ClipBinding::TargetIndex(SceneObject& object) {
  for (std::uint32_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].object.get() == &object) return i;
  }
  targets_.push_back({Ref<SceneObject>(object), object.transform().localEulerAngles(), 0, 0});
  return static_cast<std::uint32_t>(targets_.size() - 1);
}

bool ClipBinding::stale() const {
  const AnimationClip* clip = clip_.get();
  return clip == nullptr || clip->revision() != revision_;
}

void ClipBinding::Sample(float clipTime, const Ref<Component>& host) const {
  // The clip owns the curves the channels point at.
  if (stale()) return;
  for (const Target& target : targets_) SamplePose(target, clipTime);
  for (std::uint32_t index : activeChannels_) {
    const Channel& channel = channels_[index];
    SceneObject* object = targets_[channel.target].object.get();
    if (object == nullptr) continue;
    const bool active = channel.curve->Evaluate(clipTime) > 0.5f;
    if (object->activeSelf() == active) continue;
    object->SetActive(active);
    const Component* alive = host.get();
    if (alive == nullptr || !alive->isActiveAndEnabled()) return;
  }
}

void ClipBinding::SamplePose(const Target& target, float clipTime) const {
  SceneObject* object = target.object.get();
  if (object == nullptr) return;
  Transform& transform = object->transform();
  Vector3 pose[3] = {transform.localPosition(), target.restEuler, transform.localScale()};
  bool touched[3] = {false, false, false};
  const std::uint32_t end = target.firstChannel + target.channelCount;
  for (std::uint32_t i = target.firstChannel; i < end; ++i) {
    const Channel& channel = channels_[i];
    const int slot = PoseSlot(channel.property);
    if (slot == kNoSlot) continue;
    Axis(pose[slot], channel.property) = channel.curve->Evaluate(clipTime);
    touched[slot] = true;
  }
  if (touched[0]) transform.SetLocalPosition(pose[0]);
  if (touched[1]) transform.SetLocalEulerAngles(pose[1]);
  if (touched[2]) transform.SetLocalScale(pose[2]);
}

}  // namespace engine

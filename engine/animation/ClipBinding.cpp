/*
 * Resolves a clip's channels to objects and components once, then writes the curves' values for a
 * given time. Channels are sorted by target, so each target owns one unbroken range of them, and
 * Sample goes target by target through transform and UI values before it switches objects on or
 * off. The channels point at curves inside the clip, so the stored revision is compared with the
 * clip's before sampling and again between targets.
 */
#include "engine/animation/ClipBinding.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// What a property writes: a transform vector, or a UI component's value.
enum class Slot { Position, Euler, Scale, Active, Alpha, Color, Anchored };

Slot SlotOf(ClipProperty property) {
  switch (property) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ:
      return Slot::Position;
    case ClipProperty::LocalEulerX:
    case ClipProperty::LocalEulerY:
    case ClipProperty::LocalEulerZ:
      return Slot::Euler;
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ:
      return Slot::Scale;
    case ClipProperty::Active:
      return Slot::Active;
    case ClipProperty::GroupAlpha:
      return Slot::Alpha;
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
    case ClipProperty::ColorA:
      return Slot::Color;
    case ClipProperty::AnchoredPositionX:
    case ClipProperty::AnchoredPositionY:
      break;
  }
  return Slot::Anchored;
}

// Relies on the transform properties being numbered in X, Y, Z order from a multiple of 3: a value
// of 4 gives axis 1, which is y. Reordering the enum would break this.
float& Axis(Vector3& vector, ClipProperty property) {
  const int axis = static_cast<int>(property) % 3;
  return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

float& ColorChannel(Color& color, ClipProperty property) {
  switch (property) {
    case ClipProperty::ColorR:
      return color.r;
    case ClipProperty::ColorG:
      return color.g;
    case ClipProperty::ColorB:
      return color.b;
    default:
      return color.a;
  }
}

SceneObject* FindTarget(SceneObject& root, const std::string& path) {
  // An empty path means the animated object itself.
  if (path.empty()) return &root;
  Transform* found = root.transform().Find(path);
  return found != nullptr ? &found->sceneObject() : nullptr;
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
      // One unresolved channel is left out and the rest of the clip still plays.
      continue;
    }
    const int target = TargetIndex(*object, channel.property, clip);
    if (target < 0) continue;
    // Stores the address of a curve owned by the clip, valid while the clip's revision stays the
    // same.
    channels_.push_back({&channel.curve, channel.property, static_cast<std::uint32_t>(target)});
  }
  // Targets 0, 1, 0 become 0, 0, 1. The stable sort keeps the clip's order within a target, so
  // when two channels drive the same property the later one wins.
  std::stable_sort(channels_.begin(), channels_.end(),
                   [](const Channel& a, const Channel& b) { return a.target < b.target; });
  for (std::uint32_t i = 0; i < channels_.size(); ++i) {
    Target& target = targets_[channels_[i].target];
    // For targets 0, 0, 1 this gives target 0 a start of 0 and a count of 2, and target 1 a start
    // of 2 and a count of 1.
    if (target.channelCount++ == 0) target.firstChannel = i;
    // Indices are taken after the sort, which would have moved them.
    if (channels_[i].property == ClipProperty::Active) activeChannels_.push_back(i);
  }
}

int ClipBinding::TargetIndex(SceneObject& object, ClipProperty property,
                             const AnimationClip& clip) {
  std::size_t index = 0;
  while (index < targets_.size() && targets_[index].object.get() != &object) ++index;
  if (index == targets_.size()) {
    // Components are looked up once per object, so one added later is not seen until the clip is
    // bound again. The Euler angles are captured here for SamplePose.
    targets_.push_back({Ref<SceneObject>(object), object.GetComponent<CanvasGroup>(),
                        object.GetComponent<Graphic>(),
                        dynamic_cast<RectTransform*>(&object.transform()),
                        object.transform().localEulerAngles(), 0, 0});
  }
  const Target& target = targets_[index];
  const Slot slot = SlotOf(property);
  // A missing component rejects this one channel. The target stays in the list, since other
  // channels may use the same object.
  const char* missing = slot == Slot::Alpha && !target.group     ? "a group alpha"
                        : slot == Slot::Color && !target.graphic ? "a graphic"
                        : slot == Slot::Anchored && !target.rect ? "a layout rectangle"
                                                                 : nullptr;
  if (missing == nullptr) return static_cast<int>(index);
  Log::Warning("Clip '" + clip.name() + "' needs " + missing + " on '" + object.name() + "'",
               &object);
  return -1;
}

bool ClipBinding::stale() const {
  const AnimationClip* clip = clip_.get();
  return clip == nullptr || clip->revision() != revision_;
}

bool ClipBinding::Alive(const Ref<Component>& host) {
  const Component* alive = host.get();
  return alive != nullptr && alive->isActiveAndEnabled();
}

// The result speaks of the host, not of the pose: a stale binding writes nothing but still returns
// true while the host is active.
bool ClipBinding::Sample(float clipTime, const Ref<Component>& host) const {
  // The clip owns the curves the channels point at.
  if (stale()) return Alive(host);
  for (const Target& target : targets_) {
    SamplePose(target, clipTime);
    SampleUi(target, clipTime);
    // Setters may run notices that destroy the host, and this binding with it, so the check goes
    // through the caller's reference and nothing here is read after a false result.
    if (!Alive(host)) return false;
    // A notice may have edited the clip, freeing the curves the channels point at.
    if (stale()) return true;
  }
  // Runs after the poses are written, so an object switched on already has its pose for this time.
  for (std::uint32_t index : activeChannels_) {
    const Channel& channel = channels_[index];
    SceneObject* object = targets_[channel.target].object.get();
    if (object == nullptr) continue;
    // Curves are continuous but the flag is not: 0.5 counts as off and 0.51 as on.
    const bool active = channel.curve->Evaluate(clipTime) > 0.5f;
    // Calls SetActive on a change alone, so a steady curve does not repeat it each frame.
    if (object->activeSelf() == active) continue;
    object->SetActive(active);
    if (!Alive(host)) return false;
    if (stale()) return true;
  }
  return true;
}

void ClipBinding::SamplePose(const Target& target, float clipTime) const {
  SceneObject* object = target.object.get();
  if (object == nullptr) return;
  Transform& transform = object->transform();
  // Axes without a channel keep the current position and scale, but take the Euler angles captured
  // at binding. With captured angles of (10, 0, 0), a clip driving z to 30 writes (10, 0, 30).
  Vector3 pose[3] = {transform.localPosition(), target.restEuler, transform.localScale()};
  bool touched[3] = {false, false, false};
  const std::uint32_t end = target.firstChannel + target.channelCount;
  for (std::uint32_t i = target.firstChannel; i < end; ++i) {
    const Channel& channel = channels_[i];
    const auto slot = static_cast<std::size_t>(SlotOf(channel.property));
    // The first three slots are in the order of pose and touched, so the slot serves as their
    // index. The later slots are handled elsewhere.
    if (slot > static_cast<std::size_t>(Slot::Scale)) continue;
    Axis(pose[slot], channel.property) = channel.curve->Evaluate(clipTime);
    touched[slot] = true;
  }
  // Vectors without a channel are not written, so a clip that moves an object leaves its rotation
  // and scale to others.
  if (touched[0]) transform.SetLocalPosition(pose[0]);
  if (touched[1]) transform.SetLocalEulerAngles(pose[1]);
  if (touched[2]) transform.SetLocalScale(pose[2]);
}

// Colour and anchored position first; group alpha last, since its notices may change anything.
void ClipBinding::SampleUi(const Target& target, float clipTime) const {
  Graphic* graphic = target.graphic.get();
  RectTransform* rect = target.rect.get();
  // Starts from the present colour, so a clip that drives just the alpha channel keeps red, green
  // and blue.
  Color color = graphic != nullptr ? graphic->color() : Color();
  Vector2 anchored = rect != nullptr ? rect->anchoredPosition() : Vector2();
  bool colored = false, placed = false, faded = false;
  float alpha = 0.0f;
  const std::uint32_t end = target.firstChannel + target.channelCount;
  for (std::uint32_t i = target.firstChannel; i < end; ++i) {
    const Channel& channel = channels_[i];
    const Slot slot = SlotOf(channel.property);
    if (slot == Slot::Color) {
      ColorChannel(color, channel.property) = channel.curve->Evaluate(clipTime);
      colored = true;
    } else if (slot == Slot::Anchored) {
      const float value = channel.curve->Evaluate(clipTime);
      (channel.property == ClipProperty::AnchoredPositionX ? anchored.x : anchored.y) = value;
      placed = true;
    } else if (slot == Slot::Alpha) {
      alpha = channel.curve->Evaluate(clipTime);
      faded = true;
    }
  }
  // The component existed at binding but may have been destroyed since, so it is tested again
  // before the write.
  if (colored && graphic != nullptr) graphic->SetColor(color);
  if (placed && rect != nullptr) rect->SetAnchoredPosition(anchored);
  if (faded) {
    if (CanvasGroup* group = target.group.get()) group->SetAlpha(alpha);
  }
}

}  // namespace engine

/*
 * Works out where a live camera stands and faces, one frame at a time. UpdateState calls Place for
 * the eased position, lets RunExtensions change a copy of it, then has Aim turn from the last
 * rotation toward the look-at target. While there is a follow target, the eased position stays in
 * tracked_, apart from state_, so an extension's change does not feed the next frame's easing.
 * OnEnabled clears placed_, which makes the next update jump instead of ease.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCameraExtension.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

float CheckedSeconds(float seconds, const char* what) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw ArgumentOutOfRangeError(std::string("VirtualCamera ") + what +
                                  " must be zero or more seconds");
  }
  return seconds;
}

Vector3 CheckedOffset(Vector3 offset, const char* what) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) {
    throw ArgumentOutOfRangeError(std::string("VirtualCamera ") + what + " must be finite");
  }
  return offset;
}

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The share of the remaining way covered in `deltaTime` when easing over `seconds`.
float Ease(float seconds, float deltaTime) {
  if (seconds <= 0.0f) return 1.0f;
  // The share depends on elapsed time, not on frame count. With seconds 0.5, one step of 0.5
  // leaves e^-1 = 0.37 of the way, and two steps of 0.25 leave 0.61 * 0.61 = 0.37 as well.
  return 1.0f - std::exp(-deltaTime / seconds);
}

}  // namespace

// Copies the settings only. Extensions, eased position and placed_ start afresh, so the copy holds
// no Ref to the original's extensions and jumps on its first update.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      priority_(other.priority_),
      follow_(other.follow_),
      lookAt_(other.lookAt_),
      followOffset_(other.followOffset_),
      trackedObjectOffset_(other.trackedObjectOffset_),
      damping_(other.damping_),
      aimDamping_(other.aimDamping_),
      blendTime_(other.blendTime_) {}

void VirtualCamera::SetFollowOffset(Vector3 offset) {
  followOffset_ = CheckedOffset(offset, "followOffset");
}

void VirtualCamera::SetTrackedObjectOffset(Vector3 offset) {
  trackedObjectOffset_ = CheckedOffset(offset, "trackedObjectOffset");
}

void VirtualCamera::SetDamping(float seconds) {
  damping_ = CheckedSeconds(seconds, "damping");
}

void VirtualCamera::SetAimDamping(float seconds) {
  aimDamping_ = CheckedSeconds(seconds, "aimDamping");
}

void VirtualCamera::SetBlendTime(float seconds) {
  blendTime_ = CheckedSeconds(seconds, "blendTime");
}

bool VirtualCamera::isLive() const {
  const CameraBrain* brain = CameraBrain::Find();
  return brain != nullptr && brain->liveCamera() == this;
}

void VirtualCamera::UpdateState(float deltaTime) {
  const Ref<VirtualCamera> self(this);
  Vector3 raw = Place(deltaTime);
  RunExtensions(raw, deltaTime);
  // An extension may have destroyed or detached this camera, so this test comes before any member
  // is used again.
  if (!self || !attached()) return;
  state_ = {raw, Aim(raw, deltaTime)};
  placed_ = true;
  transform().SetPositionAndRotation(state_.position, state_.rotation);
}

Vector3 VirtualCamera::Place(float deltaTime) {
  const Transform* target = follow_.get();
  if (target == nullptr) {
    tracked_ = transform().position();
    return tracked_;
  }
  const Vector3 wanted = target->position() + followOffset_;
  // A target that is not finite is no place to go: the easing would keep it for good.
  if (!Finite(wanted)) {
    if (!placed_) tracked_ = transform().position();
    return tracked_;
  }
  tracked_ = placed_ ? Vector3::Lerp(tracked_, wanted, Ease(damping_, deltaTime)) : wanted;
  return tracked_;
}

// By index and by Ref: an extension may remove itself, another, or the camera.
void VirtualCamera::RunExtensions(Vector3& raw, float deltaTime) {
  const Ref<VirtualCamera> self(this);
  // An extension can cause RefreshExtensions to rebuild the list during this loop, so the size is
  // read again on each turn.
  for (std::size_t i = 0; i < extensions_.size(); ++i) {
    VirtualCameraExtension* extension = extensions_[i].get();
    if (extension == nullptr || !extension->isActiveAndEnabled()) continue;
    extension->PostPosition(*this, raw, deltaTime);
    if (!self) return;
  }
}

Quaternion VirtualCamera::Aim(Vector3 position, float deltaTime) const {
  const Transform* target = lookAt_.get();
  if (target == nullptr) return transform().rotation();
  const Vector3 direction = target->position() + trackedObjectOffset_ - position;
  // Closer than 1e-6 units (1e-12 squared) there is no usable direction, so the last rotation is
  // kept.
  if (!Finite(direction) || direction.sqrMagnitude() < 1e-12f)
    return placed_ ? state_.rotation : transform().rotation();
  const Quaternion wanted = Quaternion::LookRotation(direction);
  if (!placed_) return wanted;
  return Quaternion::Slerp(state_.rotation, wanted, Ease(aimDamping_, deltaTime));
}

void VirtualCamera::RefreshExtensions() {
  extensions_.clear();
  if (!attached()) return;
  for (VirtualCameraExtension* extension : GetComponents<VirtualCameraExtension>()) {
    extensions_.emplace_back(extension);
  }
}

void VirtualCamera::OnEnabled() {
  placed_ = false;
  RefreshExtensions();
  CameraBrain::Get().Activated(*this);
}

void VirtualCamera::OnDisabled() {
  if (CameraBrain* brain = CameraBrain::Find()) brain->Deactivated(*this);
}

}  // namespace engine

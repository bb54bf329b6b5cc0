#pragma once

#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;
class VirtualCameraExtension;

// A camera placement the camera brain can make live. Each frame it is live it stands at the
// follow target plus `followOffset` (or where its own transform is, without a target), eased
// there over `damping` seconds; then its extensions may rewrite that raw position; then it
// faces the look-at target plus `trackedObjectOffset` (or keeps its own rotation), eased over
// `aimDamping` seconds. The result is its state, written to its own transform as well. The
// first frame after it is activated it goes straight to where it wants to be. A target at a
// position that is not finite is not followed or faced that frame. Seconds that are
// negative or not finite, and offsets that are not finite, are refused with
// ArgumentOutOfRangeError.
class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera& other);

  // Among the active cameras the highest priority is live; on a tie, the latest activated.
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  Ref<Transform> follow() const { return follow_; }
  void SetFollow(Ref<Transform> target) { follow_ = target; }
  Ref<Transform> lookAt() const { return lookAt_; }
  void SetLookAt(Ref<Transform> target) { lookAt_ = target; }
  Vector3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vector3 offset);
  Vector3 trackedObjectOffset() const { return trackedObjectOffset_; }
  void SetTrackedObjectOffset(Vector3 offset);
  float damping() const { return damping_; }
  void SetDamping(float seconds);
  float aimDamping() const { return aimDamping_; }
  void SetAimDamping(float seconds);
  // How long the brain blends into this camera when it goes live; zero cuts.
  float blendTime() const { return blendTime_; }
  void SetBlendTime(float seconds);

  CameraPose state() const { return state_; }
  bool isLive() const;

  // One frame of placement; the brain calls it for the live camera.
  void UpdateState(float deltaTime);
  // Reads the extensions on this object again; they call it when they come and go.
  void RefreshExtensions();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Vector3 Place(float deltaTime);
  void RunExtensions(Vector3& raw, float deltaTime);
  Quaternion Aim(Vector3 position, float deltaTime) const;

  int priority_ = 10;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_{0.0f, 0.0f, -10.0f};
  Vector3 trackedObjectOffset_;
  float damping_ = 0.0f;
  float aimDamping_ = 0.0f;
  float blendTime_ = 2.0f;
  std::vector<Ref<VirtualCameraExtension>> extensions_;
  Vector3 tracked_;  // the eased position, before the extensions
  CameraPose state_;
  bool placed_ = false;
};

}  // namespace engine

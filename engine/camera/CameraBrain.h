#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class VirtualCamera;

// Picks the live virtual camera after the late steps and moves the main camera (the renderer's
// main camera, else the first active object tagged "MainCamera") to it. The live camera is the
// active one of the highest priority, the most recently activated on a tie. When the live camera
// changes, the main camera blends from where it was to the new one over the new camera's blend
// time, eased in and out; the blend's progress counts from 0 in the frame of the change. With no
// active virtual camera the main camera stays where it is.
class CameraBrain final : public IFrameSystem {
 public:
  // The current World's brain, made on first use; InvalidOperationError without a World.
  static CameraBrain& Get();
  static CameraBrain* Find();

  VirtualCamera* liveCamera() const { return live_.get(); }
  bool isBlending() const { return blend_.active(); }
  float blendProgress() const { return blend_.progress(); }
  float blendWeight() const { return blend_.weight(); }
  // The pose given to the main camera in the latest frame.
  CameraPose output() const { return output_; }

  void OnAfterLateStep() override;

 private:
  friend class VirtualCamera;

  void Activated(VirtualCamera& camera);
  void Deactivated(VirtualCamera& camera);
  VirtualCamera* Pick() const;
  SceneObject* MainCamera();
  void GoLive(VirtualCamera* camera, SceneObject* mainCamera);

  std::vector<Ref<VirtualCamera>> cameras_;  // active ones, oldest activation first
  Ref<VirtualCamera> live_;
  Ref<SceneObject> mainCamera_;
  CameraBlend blend_;
  CameraPose output_;
  bool hadLive_ = false;  // a camera was live in the latest frame
};

}  // namespace engine

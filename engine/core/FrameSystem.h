#pragma once

namespace engine {

// A facility that takes part in the frame (physics, tweens, UI events, cameras, layout,
// rendering...). The World calls each registered system at its phases, in registration
// order; every phase does nothing unless overridden.
class IFrameSystem {
 public:
  virtual ~IFrameSystem() = default;

  // Pointer and key state for this frame.
  virtual void OnInput() {}
  // Once per fixed step, after the fixed-step hooks: the physics step and trigger callbacks.
  virtual void OnFixedStep() {}
  // Pointer and key events to the UI (clicks, toggles, submit).
  virtual void OnEvents() {}
  // After the frame-step hooks: value observations.
  virtual void OnAfterFrameStep() {}
  // Tweens.
  virtual void OnTweens() {}
  // After the late-step hooks: virtual cameras pick, place and blend the live camera.
  virtual void OnAfterLateStep() {}
  // After scene loading: size-change notices, layout groups, safe areas.
  virtual void OnLayout() {}
  // Drawing, before the GUI pass.
  virtual void OnRender() {}
};

}  // namespace engine

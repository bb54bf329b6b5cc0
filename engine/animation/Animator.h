#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationClip;

// Plays a state machine (an AnimatorController) on its object and the object's children. Each
// layer is in one state at a time and plays that state's clip; transitions move between states
// when parameters say so or when a clip reaches its exit time. Unknown states and parameters
// log a warning and change nothing. Enabling the component starts every layer in its default
// state, unless a state was played while it was off; parameters keep their values.
class Animator : public Component {
 public:
  static constexpr int kAnyLayer = -1;

  Animator() = default;
  Animator(const Animator& other);

  void OnEnabled() override;
  void OnDisabled() override;

  AnimatorController* controller() const { return controller_.get(); }
  void SetController(Ref<AnimatorController> controller);
  // Multiplies every state's speed. ArgumentError unless finite and at least 0.
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Real time instead of scaled time, so it plays on while the game is paused.
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Enters the state from `normalizedTime` (0 the start, 1 the end of its clip), on the given
  // layer or the first layer that has it.
  void Play(std::string_view state, int layer = kAnyLayer, float normalizedTime = 0.0f);
  bool HasState(int layer, std::string_view state) const;
  int layerCount() const;
  // The current state's name on the layer; empty before it entered one or out of range.
  std::string_view GetCurrentStateName(int layer) const;
  bool IsInState(int layer, std::string_view state) const;
  // Time in the current state over its clip's length; the whole part counts finished loops.
  float GetNormalizedTime(int layer) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether a trigger is waiting for a transition; false for unknown names.
  bool IsTriggerSet(std::string_view name) const;
  // The controller's parameters; empty without one.
  const std::vector<AnimatorParameter>& parameters() const;
  bool HasParameter(std::string_view name) const;

  // Every clip the states play, once each, in layer and state order.
  std::vector<AnimationClip*> animationClips() const;

  // Binds the clips again, for children added or renamed after the first binding.
  void Rebind();
  // Advances every layer by `deltaTime` seconds (scaled by speed), fires the transitions that
  // are due and writes the poses. The animation system calls it once a frame.
  void Advance(float deltaTime);

 private:
  struct StateRun {
    ClipBinding binding;
    float length = 1.0f;  // a state without a clip counts one second
    bool loop = false;
  };
  struct LayerRun {
    std::vector<StateRun> states;
    int current = -1;
    float time = 0.0f;  // seconds in the current state
    bool entered = false;
  };

  // Brings the bound plan in line with the controller; false without a controller.
  bool EnsureBound();
  // Why the plan cannot be used now, for warnings.
  std::string_view Unbound() const;
  // The plan matches the controller as it is now.
  bool boundToCurrent() const;
  void Bind();
  StateRun MakeStateRun(AnimationClip* clip);
  void Enter(int layer, int state, float time);
  void EnterDefaults();
  // Fires the first transition of the layer that is due (at most one per frame). Returns the
  // state it left, with `leftAt` set to the time of that state's last pose, or -1.
  int TryTransitions(int layer, float& leftAt);
  // Writes the state's pose at `time` seconds; false once this animator is gone or off.
  static bool SampleState(const StateRun& state, float time, const Ref<Component>& self);
  bool Holds(const AnimatorTransition& transition, const LayerRun& run) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  int FindState(int layer, std::string_view state) const;
  // The parameter's index when it exists with that type; otherwise a warning and -1.
  int ParameterFor(std::string_view name, AnimatorParameterType type, std::string_view use);
  int ParameterFor(std::string_view name, AnimatorParameterType type) const;

  Ref<AnimatorController> controller_;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;

  Ref<AnimatorController> bound_;
  std::uint32_t boundRevision_ = 0;
  std::vector<LayerRun> layers_;
  std::vector<bool> values_;  // one per parameter
  bool advancing_ = false;
  bool rebindAfterAdvance_ = false;

  friend class AnimatorSystem;
  std::uint32_t systemSlot_ = 0;
  bool inSystem_ = false;
};

}  // namespace engine

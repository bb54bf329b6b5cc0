/*
 * Plays the controller's state machine through a bound plan: one LayerRun per layer and one
 * StateRun per state, tagged with the controller and revision it was built from. Public calls that
 * change playback go through EnsureBound first, while the const queries check boundToCurrent or
 * read the controller directly. Advance moves each layer's time, lets at most one transition fire
 * and then writes the poses. Writing a pose can run hooks that call back into this class, so while
 * advancing_ is set the plan is left in place and rebuilding waits for the end of Advance.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// parameters() returns a reference, so the empty result needs an object that outlives the call.
const std::vector<AnimatorParameter> kNoParameters;

std::string_view TypeName(AnimatorParameterType type) {
  return type == AnimatorParameterType::Bool ? "bool" : "trigger";
}

}  // namespace

// Copies the settings and nothing of the running state. The plan is bound to the other animator's
// object, and the system slot belongs to the other's registration, so both start at their defaults
// here.
Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      speed_(other.speed_),
      unscaledTime_(other.unscaledTime_) {}

void Animator::OnEnabled() {
  World::Get().GetOrAddSystem<AnimatorSystem>().Add(*this);
  // Layers that Play entered while the component was off are already marked entered and keep that
  // state.
  EnterDefaults();
}

void Animator::OnDisabled() {
  // Looks up the world and system without creating either, so switching off during teardown does
  // not bring a system into being.
  if (World* world = World::Current()) {
    if (auto* system = world->FindSystem<AnimatorSystem>()) system->Remove(*this);
  }
  // The next enable starts again from the default states.
  for (LayerRun& layer : layers_) layer.entered = false;
}

void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = controller;
  // A hook is running inside Advance, whose loop still holds references into layers_. Just the
  // reference is swapped here; a different controller makes boundToCurrent false, which ends the
  // pass before its next layer.
  if (advancing_) {
    rebindAfterAdvance_ = true;
    return;
  }
  // EnsureBound enters the defaults itself when it binds. With an unchanged controller it binds
  // nothing, and this call then affects just the layers not yet entered.
  if (EnsureBound() && isActiveAndEnabled()) EnterDefaults();
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    throw ArgumentError("an animator's speed must be finite and at least 0");
  }
  speed_ = speed;
}

// Both parts are needed: the revision shows an edit of the same controller, and the reference
// tells apart two controllers whose counters happen to be equal, such as two that are both at
// revision 2.
bool Animator::boundToCurrent() const {
  const AnimatorController* controller = controller_.get();
  return controller != nullptr && bound_ == controller_ && boundRevision_ == controller->revision();
}

// Meant for use after EnsureBound has returned false. With a controller set, that happens just
// while a pass is running.
std::string_view Animator::Unbound() const {
  return controller_ ? "its controller changed during this frame's animation"
                     : "it has no controller";
}

bool Animator::EnsureBound() {
  if (boundToCurrent()) return true;
  // Hooks run by a clip must not pull the plan from under the pass; it is bound again after.
  if (advancing_) {
    rebindAfterAdvance_ = true;
    return false;
  }
  // Clearing bound_ along with the values makes the next controller start from its own parameter
  // defaults.
  if (!controller_) {
    layers_.clear();
    values_.clear();
    bound_ = nullptr;
    return false;
  }
  // Bind records the controller and revision, so the EnsureBound call inside EnterDefaults returns
  // at once instead of binding again.
  Bind();
  // A plan bound anew has entered no state yet; a running animator starts its defaults.
  if (isActiveAndEnabled()) EnterDefaults();
  return true;
}

void Animator::Bind() {
  const AnimatorController& controller = *controller_;
  // Must be read before the next line overwrites bound_.
  const bool sameController = bound_ == controller_;
  bound_ = controller_;
  boundRevision_ = controller.revision();
  // Parameter values survive a change of the same controller's layers.
  if (!sameController || values_.size() != controller.parameters().size()) {
    values_.clear();
    for (const AnimatorParameter& parameter : controller.parameters()) {
      // A trigger starts unset whatever its defaultBool says. Values are stored in parameter
      // order, so an index from FindParameter also fits values_.
      values_.push_back(parameter.type == AnimatorParameterType::Bool && parameter.defaultBool);
    }
  }
  // Clearing before the resize gives each layer a fresh run, with no current state and not
  // entered, even when the number of layers stays the same.
  layers_.clear();
  layers_.resize(controller.layers().size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    for (const AnimatorState& state : controller.layers()[i].states) {
      // A state without a clip still gets an entry, so state indices match between the plan and
      // the controller.
      layers_[i].states.push_back(MakeStateRun(state.clip.get()));
    }
  }
}

Animator::StateRun Animator::MakeStateRun(AnimationClip* clip) {
  StateRun run;
  // Without a clip the run keeps its length of one second, so exit times and normalised times
  // still have something to divide or multiply by.
  if (clip != nullptr) {
    run.binding = ClipBinding(*clip, sceneObject());
    run.length = clip->length();
    run.loop = clip->loop();
  }
  return run;
}

void Animator::Rebind() {
  if (advancing_) {
    rebindAfterAdvance_ = true;
    return;
  }
  // The revision may be unchanged, so dropping bound_ is what forces EnsureBound to bind. The
  // layer runs are rebuilt, and an active animator starts again from its default states.
  bound_ = nullptr;
  if (EnsureBound() && isActiveAndEnabled()) EnterDefaults();
}

void Animator::EnterDefaults() {
  if (!EnsureBound()) return;
  const auto& layers = controller_->layers();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // A layer without states keeps current at -1, which Advance and the queries treat as nothing
    // playing.
    if (layers_[i].entered || layers[i].states.empty()) continue;
    // SetLayers has checked that a non-empty default names a state of this layer, so FindState
    // finds it.
    const int state =
        layers[i].defaultState.empty() ? 0 : FindState(int(i), layers[i].defaultState);
    Enter(static_cast<int>(i), state, 0.0f);
  }
}

// Records the state without writing a pose; the pose appears when Advance next samples the layer.
void Animator::Enter(int layer, int state, float time) {
  LayerRun& run = layers_[layer];
  run.current = state;
  run.time = time;
  run.entered = true;
}

int Animator::FindState(int layer, std::string_view state) const {
  const auto& states = controller_->layers()[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!EnsureBound()) {
    Log::Warning("Animator cannot play '" + std::string(state) + "': " + std::string(Unbound()),
                 this);
    return;
  }
  // A start time that is negative, NaN or infinite counts as the clip's start.
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
  const int first = layer == kAnyLayer ? 0 : layer;
  const int last = layer == kAnyLayer ? layerCount() - 1 : layer;
  // With three layers, kAnyLayer searches 0 to 2 and stops at the first match. A given layer of 5
  // or -4 fails the bounds at once and ends in the warning below.
  for (int i = first; i >= 0 && i <= last && i < layerCount(); ++i) {
    const int found = FindState(i, state);
    if (found < 0) continue;
    // Turns the fraction into seconds: 0.5 in a clip of 2 seconds enters at 1 second.
    Enter(i, found, normalizedTime * layers_[i].states[found].length);
    return;
  }
  if (Log::Level() > LogLevel::Warning) return;  // the message is only built when it is written
  Log::Warning("Animator has no state '" + std::string(state) + "'" +
                   (layer == kAnyLayer ? std::string() : " on layer " + std::to_string(layer)),
               this);
}

// Reads the controller and not the plan, so it answers before anything has been bound.
bool Animator::HasState(int layer, std::string_view state) const {
  const AnimatorController* controller = controller_.get();
  if (controller == nullptr || layer < 0 || layer >= int(controller->layers().size())) {
    return false;
  }
  for (const AnimatorState& candidate : controller->layers()[layer].states) {
    if (candidate.name == state) return true;
  }
  return false;
}

int Animator::layerCount() const {
  const AnimatorController* controller = controller_.get();
  return controller != nullptr ? static_cast<int>(controller->layers().size()) : 0;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
  // The state index comes from the plan but the name from the controller, so the two must match
  // before the index is used.
  if (!boundToCurrent() || layer < 0 || layer >= int(layers_.size())) return {};
  const int current = layers_[layer].current;
  if (current < 0) return {};
  return controller_->layers()[layer].states[current].name;
}

bool Animator::IsInState(int layer, std::string_view state) const {
  // GetCurrentStateName returns an empty name when no state is playing, so an empty query has to
  // be refused or it would match that.
  return !state.empty() && GetCurrentStateName(layer) == state;
}

float Animator::GetNormalizedTime(int layer) const {
  if (!boundToCurrent() || layer < 0 || layer >= int(layers_.size())) return 0.0f;
  const LayerRun& run = layers_[layer];
  if (run.current < 0) return 0.0f;
  // The time is not clamped at the clip's end: 5 seconds into a clip of 2 seconds gives 2.5,
  // looping or not.
  return run.time / run.states[run.current].length;
}

// The quiet lookup for const queries: it neither binds nor warns. Its index fits the controller,
// so callers check boundToCurrent before using it on values_.
int Animator::ParameterFor(std::string_view name, AnimatorParameterType type) const {
  const AnimatorController* controller = controller_.get();
  if (controller == nullptr) return -1;
  const int index = controller->FindParameter(name);
  if (index < 0 || controller->parameters()[index].type != type) return -1;
  return index;
}

int Animator::ParameterFor(std::string_view name, AnimatorParameterType type,
                           std::string_view use) {
  // Binding comes before the lookup because callers write to values_ at the returned index.
  if (!EnsureBound()) {
    Log::Warning("Animator cannot " + std::string(use) + " '" + std::string(name) +
                     "': " + std::string(Unbound()),
                 this);
    return -1;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Log::Warning("Animator has no parameter '" + std::string(name) + "'", this);
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[index].type;
  if (actual != type) {
    Log::Warning("Animator parameter '" + std::string(name) + "' is a " +
                     std::string(TypeName(actual)) + ", not a " + std::string(TypeName(type)),
                 this);
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = ParameterFor(name, AnimatorParameterType::Bool, "set the bool");
  if (index >= 0) values_[index] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = ParameterFor(name, AnimatorParameterType::Bool);
  if (index < 0) return false;
  if (boundToCurrent()) return values_[index];
  // Without a current plan values_ may belong to another set of parameters, so the controller's
  // default is reported.
  return controller_->parameters()[index].defaultBool;
}

void Animator::SetTrigger(std::string_view name) {
  const int index = ParameterFor(name, AnimatorParameterType::Trigger, "set the trigger");
  if (index >= 0) values_[index] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = ParameterFor(name, AnimatorParameterType::Trigger, "reset the trigger");
  if (index >= 0) values_[index] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = ParameterFor(name, AnimatorParameterType::Trigger);
  return index >= 0 && boundToCurrent() && values_[index];
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
  const AnimatorController* controller = controller_.get();
  return controller != nullptr ? controller->parameters() : kNoParameters;
}

bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* controller = controller_.get();
  return controller != nullptr && controller->FindParameter(name) >= 0;
}

std::vector<AnimationClip*> Animator::animationClips() const {
  std::vector<AnimationClip*> clips;
  const AnimatorController* controller = controller_.get();
  if (controller == nullptr) return clips;
  for (const AnimatorLayer& layer : controller->layers()) {
    for (const AnimatorState& state : layer.states) {
      AnimationClip* clip = state.clip.get();
      // Searching the result drops repeated clips while keeping the order of first use.
      if (clip != nullptr && std::find(clips.begin(), clips.end(), clip) == clips.end()) {
        clips.push_back(clip);
      }
    }
  }
  return clips;
}

bool Animator::Holds(const AnimatorTransition& transition, const LayerRun& run) const {
  // Compares unwrapped time, so an exit time above 1 counts loops: 2 on a clip of 1.5 seconds
  // waits for 3 seconds.
  if (transition.hasExitTime && run.time < transition.exitTime * run.states[run.current].length) {
    return false;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    const int index = controller_->FindParameter(condition.parameter);
    // A condition on an unknown parameter keeps the transition from firing. With no conditions at
    // all, the exit time alone decides.
    if (index < 0 || values_[index] != condition.value) return false;
  }
  return true;
}

// Called once a transition is sure to fire, so a trigger whose other conditions fail stays set.
// Layers share the values, so a trigger used up by one layer is unset for the layers after it in
// the same pass.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    const int index = controller_->FindParameter(condition.parameter);
    if (index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger) {
      values_[index] = false;
    }
  }
}

int Animator::TryTransitions(int layer, float& leftAt) {
  LayerRun& run = layers_[layer];
  if (run.current < 0) return -1;
  const AnimatorLayer& data = controller_->layers()[layer];
  const std::string& current = data.states[run.current].name;
  for (const AnimatorTransition& transition : data.transitions) {
    const bool fromAny = transition.from == AnimatorTransition::kAnyState;
    // A transition from any state is skipped when its target is already playing; otherwise it
    // would restart that state on each frame its conditions hold. One that names the same state at
    // both ends may restart it.
    if (!(fromAny ? transition.to != current : transition.from == current)) continue;
    if (!Holds(transition, run)) continue;
    ConsumeTriggers(transition);
    // Enter overwrites run.current, so the old index is kept for the caller, which samples that
    // state once more.
    const int left = run.current;
    // Time past the exit point carries into the next state, so chained clips keep the beat.
    leftAt = run.time;
    if (transition.hasExitTime) leftAt = transition.exitTime * run.states[left].length;
    // With an exit time of 1, a clip of 2 seconds and a time of 2.1, the next state starts at
    // about 0.1. Without an exit time leftAt equals the time, and it starts at 0.
    Enter(layer, FindState(layer, transition.to), run.time - leftAt);
    return left;
  }
  return -1;
}

bool Animator::SampleState(const StateRun& state, float time, const Ref<Component>& self) {
  // At 5 seconds a looping clip of 2 seconds is sampled at 1 second, and one that plays once is
  // held at 2.
  const float clipTime = state.loop ? std::fmod(time, state.length) : std::min(time, state.length);
  return state.binding.Sample(clipTime, self);
}

void Animator::Advance(float deltaTime) {
  if (!EnsureBound() || !std::isfinite(deltaTime) || deltaTime < 0.0f) return;
  // After a hook has run, this reference can tell whether the animator still exists; the members
  // cannot be read to find out.
  const Ref<Component> self(this);
  // Raised after EnsureBound, which would otherwise put off the binding this pass needs.
  advancing_ = true;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // A hook may have changed or dropped the controller; the plan is bound again afterwards.
    if (!boundToCurrent()) break;
    // The reference stays valid through the hooks below, because layers_ is not rebuilt while
    // advancing_ is set.
    LayerRun& run = layers_[i];
    if (run.current < 0) continue;
    // The speeds multiply: 0.1 seconds at animator speed 2 and state speed 0.5 adds 0.1 seconds.
    run.time += deltaTime * speed_ * controller_->layers()[i].states[run.current].speed;
    // A clip edited since binding is bound again; one that is gone leaves its state still.
    StateRun& playing = run.states[run.current];
    // Done before the transitions are tried, so that exit times use the edited clip's length.
    if (playing.binding.stale() && playing.binding.clip() != nullptr) {
      playing = MakeStateRun(playing.binding.clip());
    }
    float leftAt = 0.0f;
    const int left = TryTransitions(static_cast<int>(i), leftAt);
    // The state being left shows its last pose first (a clip's end), so properties the next
    // clip does not drive keep where it ended. A hook run by a clip may destroy or switch off
    // this animator.
    bool alive = left < 0 || SampleState(run.states[left], leftAt, self);
    // The current state is looked up again here, since a hook run by the previous sample may have
    // called Play.
    alive = alive && SampleState(run.states[run.current], run.time, self);
    if (!alive) {
      // A destroyed animator must not touch its members again, not even to clear advancing_. One
      // that was merely switched off goes on to the cleanup below.
      if (!self) return;
      break;
    }
  }
  // Cleared before Rebind, which would otherwise just note the request again.
  advancing_ = false;
  // The second test catches a controller edited directly by a hook, with no call to this animator.
  if (rebindAfterAdvance_ || !boundToCurrent()) {
    rebindAfterAdvance_ = false;
    Rebind();
  }
}

}  // namespace engine

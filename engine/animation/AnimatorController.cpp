/*
 * Checks and stores the parameters and layers of a state machine. Each setter checks its whole
 * list before moving it in and raising the revision, so a rejected list leaves the old data in
 * place and bound animators see no change. The layer checks let Animator resolve default states
 * and transition targets by name without handling a miss.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {

namespace {

bool HasState(const AnimatorLayer& layer, const std::string& name) {
  for (const AnimatorState& state : layer.states) {
    if (state.name == name) return true;
  }
  return false;
}

void CheckStates(const AnimatorLayer& layer, const std::string& where) {
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    const AnimatorState& state = layer.states[i];
    const std::string at = where + " state " + std::to_string(i);
    if (state.name.empty()) throw ArgumentError(at + " needs a name");
    // Each name is compared with the earlier ones, so the later of two equal names is reported:
    // Idle, Run, Idle fails at state 2.
    for (std::size_t j = 0; j < i; ++j) {
      if (layer.states[j].name == state.name) {
        throw ArgumentError(at + ": the name '" + state.name + "' is taken");
      }
    }
    // NaN compares false with everything, so the sign test alone would let it through. A speed of
    // 0 is allowed and holds the state's time still.
    if (!std::isfinite(state.speed) || state.speed < 0.0f) {
      throw ArgumentError(at + " ('" + state.name + "') needs a finite speed of at least 0");
    }
  }
  // An empty default is valid and stands for the first state.
  if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState)) {
    throw ArgumentError(where + ": default state '" + layer.defaultState + "' is not a state");
  }
}

void CheckTransitions(const AnimatorLayer& layer, const std::string& where) {
  for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
    const AnimatorTransition& transition = layer.transitions[i];
    const std::string at = where + " transition " + std::to_string(i);
    // The any-state mark is accepted as a source but gets no exception as a target below.
    if (transition.from != AnimatorTransition::kAnyState && !HasState(layer, transition.from)) {
      throw ArgumentError(at + ": from '" + transition.from + "' is not a state");
    }
    if (!HasState(layer, transition.to)) {
      throw ArgumentError(at + ": to '" + transition.to + "' is not a state");
    }
    // Checked even when hasExitTime is off. Values above 1 are allowed, since they count finished
    // loops.
    if (!std::isfinite(transition.exitTime) || transition.exitTime < 0.0f) {
      throw ArgumentError(at + " needs a finite exit time of at least 0");
    }
  }
}

}  // namespace

void AnimatorController::SetParameters(std::vector<AnimatorParameter> parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& name = parameters[i].name;
    if (name.empty()) throw ArgumentError("parameter " + std::to_string(i) + " needs a name");
    for (std::size_t j = 0; j < i; ++j) {
      if (parameters[j].name == name) {
        throw ArgumentError("parameter " + std::to_string(i) + ": the name '" + name +
                            "' is taken");
      }
    }
  }
  parameters_ = std::move(parameters);
  ++revision_;
}

void AnimatorController::SetLayers(std::vector<AnimatorLayer> layers) {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string where = "layer " + std::to_string(i);
    CheckStates(layers[i], where);
    // Parameters and layers are set separately, so the parameter names in conditions are not
    // checked; a transition that tests an unknown one does not fire.
    CheckTransitions(layers[i], where);
  }
  layers_ = std::move(layers);
  ++revision_;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    // Names are unique, so the first match is the sole one.
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

// A state plays one clip (or none) at a speed.
struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1.0f;
};

// Holds when the parameter has this value; a trigger holds while it is set (value true).
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// From one state (or from any other state, "*") to another once every condition holds and,
// with an exit time, once the state's normalised time has reached it (1 is the clip's end).
struct AnimatorTransition {
  static constexpr const char* kAnyState = "*";

  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

// One layer of a state machine: its states, the one it starts in (the first when empty) and
// its transitions, tried in order. Later layers write over earlier ones.
struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;
};

}  // namespace engine

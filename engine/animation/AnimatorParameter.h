#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType {
  Bool,
  // Set until a transition that tests it fires, or until reset.
  Trigger,
};

// A named parameter of a state machine, with its starting value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
};

}  // namespace engine

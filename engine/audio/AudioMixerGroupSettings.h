#pragma once

#include <string>

namespace engine {

// One group of a mixer as content declares it: its name, the group it feeds (empty: the
// mixer's output), its level in decibels and the name of the parameter that exposes that
// level (empty: not exposed).
struct AudioMixerGroupSettings {
  std::string name;
  std::string parent;
  float volume = 0.0f;
  std::string exposedAs;
};

}  // namespace engine

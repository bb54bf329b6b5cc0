#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector over one fixed step.
enum class ForceMode {
  Force,           // newtons, for one step: the velocity changes by force / mass × step
  Acceleration,    // metres per second², for one step, whatever the mass
  Impulse,         // newton-seconds at once: the velocity changes by impulse / mass
  VelocityChange,  // metres per second at once, whatever the mass
};

}  // namespace engine

#pragma once

namespace engine {

// `count` particles at once, `time` seconds into each emission cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

}  // namespace engine

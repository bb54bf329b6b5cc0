#pragma once

namespace engine {

// The offset of a punch at eased progress `t` in [0, 1], as a share of the punch: a wave of
// `vibrato` full swings (at least half a swing) that fades to 0 at t = 1. `elasticity` in
// [0, 1] scales the swings back past the start: 0 only ever pushes out, 1 swings back as far.
float PunchWave(float t, int vibrato, float elasticity);

}  // namespace engine

#pragma once

namespace engine {

// Two-dimensional Perlin noise at (x, y), with values about 0 to 1. It is 0.5 at every
// whole-number point and for a point that is not finite, and repeats every 256 units on
// both axes.
float PerlinNoise(float x, float y);

}  // namespace engine

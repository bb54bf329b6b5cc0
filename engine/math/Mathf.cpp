/*
 * Advances a value one time step towards a target as a critically damped spring, with the caller
 * keeping the velocity between steps.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate stand-in for exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits the gap the spring sees: from 0 to 10 with smoothTime 0.5 and maxSpeed 4, it aims only
  // at 2.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float limitedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = limitedTarget + (change + temp) * decay;
  // True once the step has passed the real target from either side; it then lands there and stops.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace engine

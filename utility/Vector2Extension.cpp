/*
 * Plain trigonometry on 2D vectors, with no state beyond the engine's random source. Callers pass
 * and receive degrees, and each method converts to or from radians around the standard math calls.
 * ToAngle and FromAngle are inverses for direction only: the length is lost, and FromAngle gives a
 * unit vector.
 */
#include "utility/Vector2Extension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace util {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

// The standard rotation matrix: (1, 0) turned by 90 degrees gives about (0, 1).
engine::Vector2 Vector2Extension::Rotate(engine::Vector2 v, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector2 Vector2Extension::RandomInSqaure() {
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float y = engine::Random::Range(-1.0f, 1.0f);
  return {x, y};
}

engine::Vector2 Vector2Extension::RandomOnCircle() {
  const float a = engine::Random::Range(0.0f, kTwoPi);
  return {std::cos(a), std::sin(a)};
}

engine::Vector2 Vector2Extension::FromVector3(engine::Vector3 v, CovertMethod method) {
  switch (method) {
    case CovertMethod::xy:
      return {v.x, v.y};
    case CovertMethod::xz:
      return {v.x, v.z};
    case CovertMethod::yz:
      return {v.y, v.z};
  }
  // Reached when an integer outside the three enumerators was cast to the enum.
  return {0.0f, 0.0f};
}

float Vector2Extension::ToAngle(engine::Vector2 vector) {
  // hypot keeps the length of very small vectors from underflowing to zero.
  const float length = std::hypot(vector.x, vector.y);
  if (length <= 1e-45f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN, hence the clamp.
  float radians = std::acos(std::clamp(vector.x / length, -1.0f, 1.0f));
  // acos covers only the upper half turn, so the sign of y picks the side: (0, -1) gives 90
  // degrees from acos, then 360 - 90 = 270.
  if (vector.y < 0.0f) radians = kTwoPi - radians;
  const float degrees = radians * kRadToDeg;
  // A direction just below the x axis rounds up to a full turn.
  return degrees >= 360.0f ? 0.0f : degrees;
}

engine::Vector2 Vector2Extension::FromAngle(float angle) {
  const float a = angle * kDegToRad;
  return {std::cos(a), std::sin(a)};
}

}  // namespace util

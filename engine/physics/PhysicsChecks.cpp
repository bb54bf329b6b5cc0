/*
 * Returns a value unchanged when it fits and throws otherwise, so a setter can check and assign in
 * one statement and keep its old value on failure.
 */
#include "engine/physics/PhysicsChecks.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine::physics {

namespace {

[[noreturn]] void Refuse(std::string_view what, std::string_view rule) {
  throw ArgumentOutOfRangeError(std::string(what) + " must be " + std::string(rule));
}

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

float CheckedPositive(float value, std::string_view what) {
  // NaN compares false with everything, so `value <= 0` alone would let it through; isfinite
  // catches it, and infinity too.
  if (!std::isfinite(value) || value <= 0.0f) Refuse(what, "positive and finite");
  return value;
}

float CheckedNotNegative(float value, std::string_view what) {
  if (!std::isfinite(value) || value < 0.0f) Refuse(what, "zero or more and finite");
  return value;
}

Vector3 CheckedFinite(Vector3 value, std::string_view what) {
  if (!Finite(value)) Refuse(what, "finite");
  return value;
}

Vector3 CheckedPositive(Vector3 value, std::string_view what) {
  // One bad axis refuses the whole vector: (1, 0, 1) throws.
  if (!Finite(value) || value.x <= 0.0f || value.y <= 0.0f || value.z <= 0.0f) {
    Refuse(what, "positive and finite on every axis");
  }
  return value;
}

}  // namespace engine::physics

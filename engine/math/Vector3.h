/*
 * Provides 3D vector arithmetic by value, with explicit conversions to and from Vector2 and the
 * products that the rotation code builds on.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// Single-precision 3D vector; y is up, z is forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so a 2D value does not slip unnoticed into 3D code; it lands in the plane z = 0.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;
  // Drops z, so converting to Vector2 and back loses depth.
  constexpr explicit operator Vector2() const { return {x, y}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root, which suits comparisons; thresholds must then be squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    const float m = magnitude();
    // Vectors no longer than 1e-5 become zero instead of being blown up from rounding noise.
    // Quaternion::LookRotation tests for that zero to detect a missing direction.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of arguments sets the sign: Cross(up, forward) is right, and swapping them gives
  // left. Parallel or zero inputs give the zero vector, so check before using the result as an
  // axis.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Unclamped linear interpolation.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // A t of 2 is taken as 1, while LerpUnclamped would go on past `b` by the same distance again.
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
};

constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

}  // namespace engine

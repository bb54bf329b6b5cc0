#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Euler angles are in degrees and apply about z first,
// then x, then y (so yaw about y is applied last); positive angles follow the engine's
// axes: yaw 90 turns forward (+z) to right (+x), pitch 90 turns forward to down.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles of this rotation, each in [0, 360); Euler(q.eulerAngles()) == q.
  Vector3 eulerAngles() const;

  // Rotation by `degrees` about `axis` (any length but zero).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The smallest rotation that turns direction `from` into direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  // Identity for a zero forward; when up is parallel to forward, the smallest turn.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, in [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Inverse(Quaternion q);
  Quaternion normalized() const;

  // Spherical interpolation the shortest way; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns `from` towards `to` by at most maxDegrees.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // Composition: (a * b) * v == a * (b * v).
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;

  // Same rotation up to float noise: the dot product exceeds 0.999999.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
};

}  // namespace engine

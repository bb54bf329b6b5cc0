/*
 * Builds unit quaternions from angles, axes and directions, reads Euler angles back, and turns or
 * blends rotations. The work funnels into a few methods: Euler multiplies three AngleAxis turns,
 * LookRotation falls back on FromToRotation, and Slerp and RotateTowards only choose the fraction
 * that SlerpUnclamped blends by. Everything passes by value with no shared state. Angle and
 * SlerpUnclamped treat q and -q as one rotation.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Flooring lifts negative angles too: -90 has floor(-0.25) = -1 and becomes 270. A tiny negative
// can round to exactly 360.0 here, which returns 0.
float WrapDegrees(double radians) {
  const double degrees = radians * 180.0 / 3.14159265358979323846;
  const double wrapped = degrees - 360.0 * std::floor(degrees / 360.0);
  return wrapped >= 360.0 ? 0.0f : static_cast<float>(wrapped);
}

// Any unit vector at right angles to `v`.
Vector3 Perpendicular(Vector3 v) {
  // Crossing with a nearly parallel axis would give almost zero, so a `v` close to the x axis is
  // crossed with up instead.
  const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(v, other).normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor acts first. eulerAngles assumes this same order, so the two must change
  // together.
  return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
         AngleAxis(zDegrees, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // Read the angles off the rotation matrix of R = Ry * Rx * Rz, in double precision.
  const double qx = x, qy = y, qz = z, qw = w;
  const double m12 = 2.0 * (qy * qz - qw * qx);
  // m12 is -sin(x). Rounding can push it just past 1, where asin would give NaN.
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  if (std::fabs(sinX) > 0.999999) {
    // Looking straight up or down: yaw and roll share an axis, so put it all in yaw.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    // With pitch 90, yaw 30 and roll 10, this gives yaw 20 and roll 0, which is the same rotation.
    return {WrapDegrees(std::asin(sinX)), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
  }
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  // Both atan2 arguments carry the factor cos(x), which cancels because it is positive here.
  return {WrapDegrees(std::asin(sinX)), WrapDegrees(std::atan2(m02, m22)),
          WrapDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  const float dot = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + dot both vanish, so any perpendicular axis
  // serves for the half turn.
  if (dot < -0.999999f) return AngleAxis(180.0f, Perpendicular(a));
  const Vector3 c = Vector3::Cross(a, b);
  // The parts are sin and 1 + cos of the full angle; normalizing them yields the half-angle
  // quaternion without trigonometry. A zero input ends as identity.
  return Quaternion{c.x, c.y, c.z, 1.0f + dot}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  const Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  const Vector3 right = r.normalized();
  const Vector3 u = Vector3::Cross(f, right);
  // The basis (right, u, f) forms the columns of the rotation matrix.
  const float trace = right.x + u.y + f.z;
  Quaternion q;
  // Each branch divides by four times the component it takes from the diagonal, so the largest one
  // is chosen. Facing backwards has w = 0 and trace -1; the u.y branch gives s = 4 and (0, 1, 0,
  // 0).
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - right.z) / s, (right.y - u.x) / s, 0.25f * s};
  } else if (right.x > u.y && right.x > f.z) {
    const float s = std::sqrt(1.0f + right.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + right.y) / s, (f.x + right.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - right.x - f.z) * 2.0f;
    q = {(u.x + right.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - right.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - right.x - u.y) * 2.0f;
    q = {(f.x + right.z) / s, (f.y + u.z) / s, 0.25f * s, (right.y - u.x) / s};
  }
  return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
  // The cutoff, about 0.16 degrees, returns exactly 0, which RotateTowards tests before dividing.
  return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  if (n == 0.0f) return identity();
  // Dividing by the squared length also inverts quaternions that are not unit length.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  if (n < Mathf::Epsilon * 8.0f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Dot(a, b);
  if (dot < 0.0f) {
    // q and -q are the same rotation; take the one on a's side to go the short way.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1.0f - t;
  float wb = t;
  // As theta nears zero so does sinTheta, so close rotations keep the linear weights and rely on
  // the final normalization.
  if (dot < 0.9995f) {
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                    wa * a.w + wb * b.w}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents overshooting.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// Valid for unit quaternions only. Yaw 90 on (0, 0, 1) has t = (1.414, 0, 0), and the sum is (1,
// 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  // v + 2w(q × v) + 2 q × (q × v), with q the vector part.
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine

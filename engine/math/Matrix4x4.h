#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4×4 matrix acting on column vectors (M * v), stored column by column.
struct Matrix4x4 {
  std::array<float, 16> m{};

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

  static Matrix4x4 identity();
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Projection of a camera looking along +z, y up: the view volume between the near and far
  // planes maps to x, y, z in [-1, 1] (near to -1) after the divide by w.
  // `fovDegrees` is the vertical field of view, `aspect` width over height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Full transform of a point, including the divide by w.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Transform of a point by an affine matrix (rotation, scale and translation only).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Transform of a direction: no translation.
  Vector3 MultiplyVector(Vector3 vector) const;

  // The inverse; all zeros when the matrix cannot be inverted (a zero scale, say).
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  Vector3 GetPosition() const { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }

  constexpr bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine

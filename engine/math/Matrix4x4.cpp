/*
 * Builds and applies 4×4 transforms for column vectors. The factory functions fill in single
 * entries of an identity or zero matrix, products combine them with the right-hand one acting
 * first, and the Multiply methods apply the result to points or directions. Elements are reached
 * through (row, column), which hides the column-by-column storage.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i) result(i, i) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 result = identity();
  result(0, 3) = offset.x;
  result(1, 3) = offset.y;
  result(2, 3) = offset.z;
  return result;
}

// Expects a quaternion of length 1; with another length the result is no longer a pure rotation.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result = identity();
  result(0, 0) = 1.0f - 2.0f * (yy + zz);
  result(0, 1) = 2.0f * (xy - wz);
  result(0, 2) = 2.0f * (xz + wy);
  result(1, 0) = 2.0f * (xy + wz);
  result(1, 1) = 1.0f - 2.0f * (xx + zz);
  result(1, 2) = 2.0f * (yz - wx);
  result(2, 0) = 2.0f * (xz - wy);
  result(2, 1) = 2.0f * (yz + wx);
  result(2, 2) = 1.0f - 2.0f * (xx + yy);
  return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 result = identity();
  result(0, 0) = scale.x;
  result(1, 1) = scale.y;
  result(2, 2) = scale.z;
  return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result = Rotate(rotation);
  const float factors[3] = {scale.x, scale.y, scale.z};
  // Multiplying each rotation column by its scale factor gives the same as Rotate * Scale without
  // a full product. The bottom row stays 0, 0, 0, 1.
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) result(row, column) *= factors[column];
  }
  result(0, 3) = position.x;
  result(1, 3) = position.y;
  result(2, 3) = position.z;
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  // The cotangent of half the field of view: 90 degrees gives 1, so a point as high as it is far
  // away lands on the edge, y = 1.
  const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  Matrix4x4 result;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 over w = 1, so -1, and z
  // = 3 gives 3 over w = 3, so 1.
  result(2, 2) = (farPlane + nearPlane) / depth;
  result(2, 3) = -2.0f * farPlane * nearPlane / depth;
  // Copies z into w, so the later divide by w shrinks things with distance.
  result(3, 2) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
      result(row, column) = sum;
    }
  }
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const Matrix4x4& a = *this;
  // For an affine matrix the bottom row makes w equal to 1, and MultiplyPoint3x4 gives the same
  // point with less work.
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return MultiplyVector(p) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double precision.
  double work[4][8] = {};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) work[row][column] = (*this)(row, column);
    // The right half starts as the identity; the row steps that turn the left half into the
    // identity turn this one into the inverse.
    work[row][4 + row] = 1.0;
  }
  for (int pivot = 0; pivot < 4; ++pivot) {
    int best = pivot;
    for (int row = pivot + 1; row < 4; ++row) {
      // Taking the largest entry in the column keeps rounding errors small and gets past a zero on
      // the diagonal, as in a matrix that swaps two axes.
      if (std::fabs(work[row][pivot]) > std::fabs(work[best][pivot])) best = row;
    }
    // The limit is absolute, so a uniform scale of 1e-13 also counts as not invertible and gives
    // all zeros.
    if (std::fabs(work[best][pivot]) < 1e-12) return Matrix4x4{};
    std::swap(work[pivot], work[best]);
    const double scale = 1.0 / work[pivot][pivot];
    for (double& value : work[pivot]) value *= scale;
    for (int row = 0; row < 4; ++row) {
      if (row == pivot) continue;
      // Copied first, because the loop below overwrites this very entry when it reaches the pivot
      // column.
      const double factor = work[row][pivot];
      for (int column = 0; column < 8; ++column) work[row][column] -= factor * work[pivot][column];
    }
  }
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result(row, column) = static_cast<float>(work[row][4 + column]);
    }
  }
  return result;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
  }
  return result;
}

}  // namespace engine

/*
 * Builds the triangles of the built-in shapes once and hands out shared lists of them. Round
 * shapes come from a profile of (radius, y) points turned about the y axis, while the box and the
 * plane place their quads directly. Every quad goes through one helper that settles the winding
 * from a reference point behind the face, so callers may list the corners in either direction
 * around the edge.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr int kSegments = 16;
constexpr int kRings = 10;

// Adds the quad a b c d (in order around its edge) as two triangles facing away from `inside`.
void AddQuad(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
             Vector3 inside) {
  const auto addTriangle = [&](Vector3 p, Vector3 q, Vector3 r) {
    const Vector3 normal = Vector3::Cross(q - p, r - p);
    // Where a quad touches the axis, two of its corners coincide. One half then has next to no
    // area and no usable normal, and is left out.
    if (normal.sqrMagnitude() < 1e-12f) return;
    const Vector3 centre = (p + q + r) / 3.0f;
    // A negative dot means the normal points towards `inside`; swapping two corners turns it
    // round.
    if (Vector3::Dot(normal, centre - inside) < 0.0f) std::swap(q, r);
    out.insert(out.end(), {p, q, r});
  };
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

std::vector<Vector3> Box() {
  std::vector<Vector3> out;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-h, h}) {
      std::array<Vector3, 4> corners;
      const std::array<std::array<float, 2>, 4> square{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
      for (int i = 0; i < 4; ++i) {
        float v[3];
        v[axis] = side;
        // The other two axes follow in a cycle: for axis 1 (y) they are z and x.
        v[(axis + 1) % 3] = square[i][0];
        v[(axis + 2) % 3] = square[i][1];
        corners[i] = {v[0], v[1], v[2]};
      }
      AddQuad(out, corners[0], corners[1], corners[2], corners[3], Vector3::zero());
    }
  }
  return out;
}

Vector3 OnCircle(float radius, int segment, float y) {
  // Segment 4 of 16 is a quarter turn. Segment 16 is a full one and meets segment 0 again, up to
  // rounding.
  const float angle = static_cast<float>(segment) / kSegments * 2.0f * Mathf::PI;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A surface of revolution about y through the profile points (radius, y), from bottom to top.
std::vector<Vector3> Lathe(const std::vector<std::array<float, 2>>& profile) {
  std::vector<Vector3> out;
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const auto [r0, y0] = profile[p];
    const auto [r1, y1] = profile[p + 1];
    const Vector3 inside{0.0f, (y0 + y1) * 0.5f, 0.0f};
    for (int s = 0; s < kSegments; ++s) {
      // A flat cap contains its own mid-height point on the axis, so the dot in AddQuad would be
      // zero there. Bands whose radii differ are therefore judged from the origin, which lies
      // inside each shape turned here.
      AddQuad(out, OnCircle(r0, s, y0), OnCircle(r0, s + 1, y0), OnCircle(r1, s + 1, y1),
              OnCircle(r1, s, y1), r0 == r1 ? inside : Vector3::zero());
    }
  }
  return out;
}

std::vector<std::array<float, 2>> Arc(float radius, float centreY, float fromDegrees,
                                      float toDegrees, int steps) {
  std::vector<std::array<float, 2>> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * Mathf::Deg2Rad;
    points.push_back({radius * std::cos(a), centreY + radius * std::sin(a)});
  }
  return points;
}

std::vector<Vector3> Capsule() {
  // The arcs end at (0.5, -0.5) and start at (0.5, 0.5); joining the lists makes the band between
  // them the straight wall.
  auto profile = Arc(0.5f, -0.5f, -90.0f, 0.0f, kRings / 2);
  const auto top = Arc(0.5f, 0.5f, 0.0f, 90.0f, kRings / 2);
  profile.insert(profile.end(), top.begin(), top.end());
  return Lathe(profile);
}

std::vector<Vector3> Plane() {
  std::vector<Vector3> out;
  // Cells rather than one quad, so the painter's sort sees where each part of it lies.
  for (int x = -5; x < 5; ++x) {
    for (int z = -5; z < 5; ++z) {
      const auto fx = static_cast<float>(x);
      const auto fz = static_cast<float>(z);
      // A flat sheet has no inside, so a point below it stands in and the triangles face up.
      AddQuad(out, {fx, 0, fz}, {fx + 1, 0, fz}, {fx + 1, 0, fz + 1}, {fx, 0, fz + 1}, {0, -1, 0});
    }
  }
  return out;
}

}  // namespace

const std::vector<Vector3>& PrimitiveTriangles(PrimitiveType type) {
  // The order has to match PrimitiveType, whose value is the index below.
  static const std::array<std::vector<Vector3>, 5> shapes{
      Box(), Lathe(Arc(0.5f, 0.0f, -90.0f, 90.0f, kRings)),
      Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}), Capsule(), Plane()};
  return shapes[static_cast<std::size_t>(type)];
}

}  // namespace engine

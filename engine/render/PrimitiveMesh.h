#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The built-in shapes: a unit box, a sphere of radius 0.5, a cylinder and a capsule 2 high
// and 0.5 in radius (along y), and a 10 × 10 plane facing up (+y).
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane };

// The shape's triangles as corner triples in local space, wound so that
// Cross(b - a, c - a) points out of the shape. Built once, shared.
const std::vector<Vector3>& PrimitiveTriangles(PrimitiveType type);

}  // namespace engine

/*
 * Supplies vector and rotation comparisons that return a gtest result, so a failed EXPECT_TRUE
 * prints both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The tolerance bounds the straight-line distance between the points, not each component. A NaN
// distance fails the comparison and so reports a failure.
inline testing::AssertionResult NearlyEqual(Vector3 actual, Vector3 expected,
                                            float tolerance = 1e-5f) {
  if ((actual - expected).magnitude() <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q both count.
inline testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // accepts differences up to about half a degree.
  if (std::fabs(Quaternion::Dot(actual, expected)) > 0.99999f) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
         << ") is not (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
         << expected.w << ")";
}

}  // namespace engine

/*
 * Checks 2D helpers that rotate, convert between angles and vectors, pick coordinates from a 3D
 * vector and draw random points. Angles are in degrees, counter-clockwise from the positive x
 * axis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "utility/Vector2Extension.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using util::Vector2Extension;
using Method = util::Vector2Extension::CovertMethod;

// Sine and cosine of angles such as 90 degrees are not exact in floats, so results are compared
// with a tolerance.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Vector2Extension, RotateTurnsCounterClockwiseAndFromAngleMatches) {
  ExpectNear(Vector2Extension::Rotate({1, 0}, 90), {0, 1});
  ExpectNear(Vector2Extension::Rotate({1, 2}, -180), {-1, -2});
  ExpectNear(Vector2Extension::FromAngle(270), {0, -1});
}

TEST(Vector2Extension, FromVector3PicksTheNamedCoordinates) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(Vector2Extension::FromVector3(v, Method::xy), (Vector2{1, 2}));
  EXPECT_EQ(Vector2Extension::FromVector3(v, Method::xz), (Vector2{1, 3}));
  EXPECT_EQ(Vector2Extension::FromVector3(v, Method::yz), (Vector2{2, 3}));
  // A value outside the named methods gives the zero vector instead of an error.
  EXPECT_EQ(Vector2Extension::FromVector3(v, static_cast<Method>(7)), (Vector2{0, 0}));
}

TEST(Vector2Extension, ToAngleStaysInFullTurn) {
  struct Case {
    Vector2 vector;
    float degrees;
  };
  // The square of 1e-30 underflows to zero in a float, so that row fails if the angle depends on
  // the vector's length. The last row lies about 6e-8 degrees below the axis; adding 360 rounds to
  // exactly 360.
  const Case cases[] = {
      {{0, -1}, 270},           {{0, 0}, 0},      {{1, 0}, 0},
      {{-2, 0}, 180},           {{0, 5}, 90},     {{1, 1}, 45},
      {{1e-30f, -1e-30f}, 315}, {{1, -1e-9f}, 0},  // just below the axis: a full turn wraps to 0
  };
  for (const Case& c : cases) {
    const float angle = Vector2Extension::ToAngle(c.vector);
    EXPECT_NEAR(angle, c.degrees, 1e-3f) << c.vector.x << ", " << c.vector.y;
    EXPECT_LT(angle, 360.0f);
  }
}

TEST(Vector2Extension, RandomPointsLieInSquareAndOnCircle) {
  // A fixed seed makes the draws, and so the result, repeatable.
  engine::Random::Seed(7);
  // Starts at the opposite corners so that draws pull both bounds outwards.
  Vector2 low{1, 1};
  Vector2 high{-1, -1};
  for (int i = 0; i < 200; ++i) {
    const Vector2 square = Vector2Extension::RandomInSqaure();
    low = {std::min(low.x, square.x), std::min(low.y, square.y)};
    high = {std::max(high.x, square.x), std::max(high.y, square.y)};
    EXPECT_NEAR(Vector2Extension::RandomOnCircle().magnitude(), 1.0f, 1e-5f);
  }
  // Both halves of the square are reached and nothing falls outside it.
  EXPECT_GE(low.x, -1.0f);
  EXPECT_GE(low.y, -1.0f);
  // A draw misses this quarter with probability 0.75, so 200 misses in a row are practically
  // impossible for an even spread.
  EXPECT_LT(low.x, -0.5f);
  EXPECT_LT(low.y, -0.5f);
  EXPECT_GT(high.x, 0.5f);
  EXPECT_GT(high.y, 0.5f);
  EXPECT_LE(high.x, 1.0f);
  EXPECT_LE(high.y, 1.0f);
}

// The angle is uniform over the whole turn: each eighth of the circle gets its share.
TEST(Vector2Extension, RandomOnCircleCoversTheWholeCircleEvenly) {
  engine::Random::Seed(3);
  constexpr int kBins = 8;
  constexpr int kDraws = 8000;
  int bins[kBins] = {};
  for (int i = 0; i < kDraws; ++i) {
    const Vector2 point = Vector2Extension::RandomOnCircle();
    const float turn = Vector2Extension::ToAngle(point) / 360.0f;
    // Truncation picks the eighth: a turn of 0.3 gives 2.4 and so bin 2. The limit keeps the index
    // inside the array should a turn ever round up to 1.
    ++bins[std::min(static_cast<int>(turn * kBins), kBins - 1)];
  }
  // One bin's count has a standard deviation of about 30.
  for (int bin = 0; bin < kBins; ++bin) {
    // The share is 1000 draws, and 150 is about five standard deviations, so only a real bias
    // should fail.
    EXPECT_NEAR(bins[bin], kDraws / kBins, 150) << "eighth " << bin;
  }
}

}  // namespace

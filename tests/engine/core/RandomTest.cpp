/*
 * Checks the random generator in its two forms: RandomSource objects with their own state, and the
 * static Random calls that share one state across the process. The same seed must replay the same
 * draws in both. Because the shared state outlives a test, the tests that compare its draws seed
 * it first. The range and shape tests use a private source with a fixed seed, so their outcome
 * repeats from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// A mix of every kind of draw, flattened to numbers.
std::vector<double> DrawSequence() {
  std::vector<double> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::value());
    const Vector3 p = Random::insideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
    const Guid id = Random::NewGuid();
    // Turning 64 bits into a double rounds them, but equal ids still give equal numbers, which is
    // all a replay check needs.
    out.insert(out.end(), {static_cast<double>(id.high), static_cast<double>(id.low)});
    // Feeds the clock seed into a new source, so a seed that did not replay would change this
    // number.
    out.push_back(static_cast<double>(RandomSource(Random::ClockSeed()).NextUInt64()));
  }
  return out;
}

TEST(Random, SameSeedReplaysEveryDrawAndClockSeed) {
  Random::Seed(1234);
  EXPECT_TRUE(Random::IsSeeded());
  const std::vector<double> first = DrawSequence();
  Random::Seed(1234);
  EXPECT_EQ(DrawSequence(), first);
  Random::Seed(1235);
  EXPECT_NE(DrawSequence(), first);
}

TEST(Random, SourceWithTheSameSeedMatchesTheSharedGenerator) {
  Random::Seed(99);
  RandomSource own(99);
  for (int i = 0; i < 50; ++i) {
    // Integer and float draws alternate, so both generators must also use up their state at the
    // same pace.
    ASSERT_EQ(own.Range(0, 1 << 30), Random::Range(0, 1 << 30));
    ASSERT_EQ(own.Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
  }
  RandomSource a(7);
  RandomSource b(7);
  a.NextUInt64();
  b.Seed(7);
  b.NextUInt64();
  EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
  struct Case {
    int min;
    int maxExclusive;
    int low;
    int high;
  };
  // Reversed bounds still include min and leave out maxExclusive: 5 and 3 give 4 or 5. Equal
  // bounds give that one value.
  const Case cases[] = {
      {0, 4, 0, 3}, {-2, 2, -2, 1}, {0, 1, 0, 0},
      {3, 3, 3, 3}, {5, 3, 4, 5},  // reversed: (maxExclusive, min]
  };
  RandomSource source(5);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With at most four possible values, 400 draws are practically certain to hit each one.
    for (int i = 0; i < 400; ++i) seen.insert(source.Range(c.min, c.maxExclusive));
    EXPECT_EQ(*seen.begin(), c.low) << c.min << ".." << c.maxExclusive;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.min << ".." << c.maxExclusive;
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.min << ".." << c.maxExclusive;
  }
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1 values, which does not fit in an int, so computing it as max - min in
    // int would overflow.
    const int wide = source.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  RandomSource source(11);
  EXPECT_EQ(source.Range(2.5f, 2.5f), 2.5f);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const float v = source.value();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    // Neither end is exact in binary, so rounding while scaling could step just past one of them.
    const float r = source.Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    const float reversed = source.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, GeometricDrawsStayOnTheirShapes) {
  RandomSource source(3);
  Vector3 sum;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 inside = source.insideUnitSphere();
    ASSERT_LE(inside.sqrMagnitude(), 1.0f);
    ASSERT_NEAR(source.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(source.insideUnitCircle().sqrMagnitude(), 1.0f);
    // Uniform points have a mean squared length of 3/5, so the average of 1000 is typically about
    // sqrt(0.6 / 1000) = 0.024 long, well under the 0.1 allowed.
    sum += inside;
  }
  // Uniform in the ball: no direction is favoured.
  EXPECT_LT((sum / 1000.0f).magnitude(), 0.1f);
}

TEST(Random, UnseededClockSeedsDifferWithinOneTick) {
  Random::Seed(1234);
  const std::vector<double> seeded = DrawSequence();
  // Rewinds to the seeded start, so a Reset() that left the state alone would replay the first
  // sequence and fail below.
  Random::Seed(1234);
  Random::Reset();
  EXPECT_FALSE(Random::IsSeeded());
  EXPECT_NE(DrawSequence(), seeded) << "the seed is forgotten";
  std::set<uint64_t> seeds;
  // The loop can read the same clock value several times, so the time alone would not keep the
  // seeds apart.
  for (int i = 0; i < 100; ++i) seeds.insert(Random::ClockSeed());
  EXPECT_EQ(seeds.size(), 100u);
}

}  // namespace
}  // namespace engine

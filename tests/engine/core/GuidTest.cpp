/*
 * Checks that a 128-bit id kept as two 64-bit halves prints, compares and hashes by those halves.
 * Fixed values pin the text layout, and generated ids show the version 4 form and no repeats.
 */
#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Guid, TextFormsAreLowerCaseHexInGroups) {
  const Guid fixed{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
  EXPECT_EQ(fixed.ToString(), "01234567-89ab-cdef-fedc-ba9876543210");
  EXPECT_EQ(fixed.ToHexString(), "0123456789abcdeffedcba9876543210");
  EXPECT_EQ(Guid{}.ToString(), "00000000-0000-0000-0000-000000000000");

  // The third group starts with the version digit 4. The fourth starts with 8, 9, a or b, because
  // its top two bits are always 10.
  const std::regex version4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  RandomSource source(42);
  for (int i = 0; i < 50; ++i) {
    const Guid id = source.NewGuid();
    const std::string text = id.ToString();
    ASSERT_TRUE(std::regex_match(text, version4)) << text;
    std::string digits = text;
    std::erase(digits, '-');
    EXPECT_EQ(id.ToHexString(), digits);
  }
}

TEST(Guid, RandomOnesAreDistinctAndHashByValue) {
  std::unordered_set<Guid> ids;
  for (int i = 0; i < 1000; ++i) ids.insert(Random::NewGuid());
  EXPECT_EQ(ids.size(), 1000u);

  const Guid id = *ids.begin();
  // Rebuilt from the two halves, so the set can find it only by value.
  const Guid copy{id.high, id.low};
  EXPECT_EQ(copy, id);
  EXPECT_TRUE(ids.contains(copy));
  EXPECT_NE((Guid{id.high, id.low ^ 1}), id);
  EXPECT_FALSE(id.IsEmpty());
  EXPECT_TRUE(Guid{}.IsEmpty());
}

}  // namespace
}  // namespace engine

/*
 * Checks weighted picks, shuffles and random strings, whose results vary from draw to draw. Where
 * the outcome is random, the tests draw many times and compare the set of results, or their counts
 * within a margin, with what the weights or the number of orders predict. Where it is fixed by a
 * seed or a seed text, they compare exact results. Bad input is checked through a shared helper
 * that matches both the error type and its message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "utility/RandomUtility.h"
#include "utility/Utf8.h"

namespace {

using util::RandomUtility;

// The catch also accepts types derived from Error, while an unrelated exception escapes and fails
// the test. Passing the message as a std::string makes the comparison one of text and not of
// pointers.
template <class Error>
void ExpectError(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected: " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(RandomUtility, RandomIndexByWeightPicksOnlyPositiveWeights) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    std::vector<int32_t> weights;
    std::set<int> possible;
  };
  // An index of -1 means that no weight is positive. Negative weights count as nothing, so {-1, 0,
  // 2} can give only index 2. The last total is 2 x 2147483647 = 4294967294, so the sum needs a
  // wider type.
  const Case cases[] = {
      {{0, 5, 0}, {1}},          {{}, {-1}}, {{0, 0}, {-1}}, {{-3, 0}, {-1}}, {{-1, 0, 2}, {2}},
      {{kMax, 0, kMax}, {0, 2}},  // the total exceeds a 32-bit integer
  };
  engine::Random::Seed(11);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With two equally likely indices, the chance that 200 draws miss one of them is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtility::RandomIndexByWeight(c.weights));
    EXPECT_EQ(seen, c.possible) << "weights of size " << c.weights.size();
  }
}

TEST(RandomUtility, RandomIndexByWeightFollowsTheWeights) {
  engine::Random::Seed(5);
  int counts[2] = {0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[RandomUtility::RandomIndexByWeight({1, 3})];
  // A weight of 1 out of 4 predicts 4000 / 4 = 1000 picks. The standard deviation is about 27, so
  // 120 allows more than four of them.
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 3000, 120);
}

TEST(RandomUtility, RandomItemByWeightPicksDistinctItemsAndZeroesTheirWeights) {
  std::vector<std::pair<std::string, int32_t>> items = {{"a", 1}, {"b", 1}, {"c", 1}};
  // Five are asked for but only three can be picked, because a picked item's weight drops to 0 in
  // the caller's list and rules it out from then on. The result is sorted since the picking order
  // is random.
  std::vector<std::string> picked = RandomUtility::RandomItemByWeight(items, 5);
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<std::string>{"a", "b", "c"}));
  for (const auto& item : items) EXPECT_EQ(item.second, 0) << item.first;

  std::vector<std::pair<std::string, int32_t>> mixed = {{"a", 0}, {"b", 2}, {"c", 0}};
  EXPECT_EQ(RandomUtility::RandomItemByWeight(mixed, 2), (std::vector<std::string>{"b"}));
}

TEST(RandomUtility, ShuffleReachesEveryOrder) {
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> list = {0, 1, 2};
    // Shuffle works in place and returns a reference to the same list, not a copy.
    EXPECT_EQ(&RandomUtility::Shuffle(list), &list);
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
}

// Each of the 3! orders comes out about equally often. A draw over the whole list instead of
// 0..i favours some orders by a third, which is far outside the bound.
TEST(RandomUtility, ShuffleGivesEveryOrderEquallyOften) {
  RandomUtility::Seed(21);
  constexpr int kShuffles = 60000;
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < kShuffles; ++i) {
    std::vector<int> list = {0, 1, 2};
    ++counts[RandomUtility::Shuffle(list)];
  }
  // A missing order would have no entry in the map and so escape the loop below; the size check
  // catches it first.
  ASSERT_EQ(counts.size(), 6u);
  // One order's count has a standard deviation of about 91.
  for (const auto& [order, count] : counts) {
    EXPECT_NEAR(count, kShuffles / 6, 450) << order[0] << order[1] << order[2];
  }
}

TEST(RandomUtility, ShuffleRepeatsAfterTheSameSeed) {
  std::vector<int> first(20);
  std::iota(first.begin(), first.end(), 0);
  std::vector<int> second = first;
  // Seeding again before the second shuffle restarts the sequence. With 20 elements, two equal
  // orders are practically impossible by chance.
  RandomUtility::Seed(8);
  RandomUtility::Shuffle(first);
  RandomUtility::Seed(8);
  RandomUtility::Shuffle(second);
  EXPECT_EQ(first, second);
}

TEST(RandomUtility, ShuffleWithSeedDependsOnlyOnTheSeedCodes) {
  struct Case {
    std::string seed;
    std::vector<char> expected;
  };
  // Position i is swapped with the i-th character code modulo the list size. For "abc", 97, 98 and
  // 99 modulo 3 give 1, 2 and 0, so the list goes abc, bac, bca, acb. The euro literal is split
  // because a hex escape would otherwise swallow the following "ab" as more hex digits.
  const Case cases[] = {
      {"abc", {'a', 'c', 'b'}},     // swaps 0-1, 1-2, 2-0
      {"abcdef", {'a', 'c', 'b'}},  // extra seed characters are ignored
      {"\xE2\x82\xAC"
       "ab",
       {'a', 'b', 'c'}},  // "€ab": 8364, 97, 98 all swap in place
  };
  for (const Case& c : cases) {
    std::vector<char> list = {'a', 'b', 'c'};
    EXPECT_EQ(RandomUtility::ShuffleWithSeed(list, c.seed), c.expected) << c.seed;
  }
}

TEST(RandomUtility, ShuffleWithSeedRejectsShortSeedsUnchanged) {
  // The second seed is six bytes long but only two characters, so length is counted in characters
  // and falls short of the three elements. The check must come before the first swap for the list
  // to stay unchanged.
  for (const std::string seed : {"ab", "\xE2\x82\xAC\xE2\x82\xAC"}) {
    std::vector<int> list = {1, 2, 3};
    ExpectError<engine::ArgumentError>([&] { RandomUtility::ShuffleWithSeed(list, seed); },
                                       "Seed length must more then source length");
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  }
}

TEST(RandomUtility, GetRandomStringGivesLowerCaseHexOfTheLength) {
  for (int length : {0, 5, 32, 70}) {
    const std::string text = RandomUtility::GetRandomString(length);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(length));
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
  }
  // Two strings of 32 hex digits are practically never equal, so a match would mean the generator
  // does not advance.
  EXPECT_NE(RandomUtility::GetRandomString(32), RandomUtility::GetRandomString(32));
}

TEST(RandomUtility, RandomDrawsWholeCharactersOfTheSource) {
  const std::string source = "a\xC3\xA4\xE2\x82\xAC";  // "aä€"
  const std::string text = RandomUtility::Random(source, 300);
  // Counting code points shows that the 300 are characters and not bytes. Drawing single bytes
  // would cut the two- and three-byte characters apart and give invalid text.
  const std::vector<char32_t> drawn = util::Utf8::CodePoints(text);
  EXPECT_TRUE(util::Utf8::IsValid(text));
  EXPECT_EQ(drawn.size(), 300u);
  EXPECT_EQ(std::set<char32_t>(drawn.begin(), drawn.end()),
            (std::set<char32_t>{U'a', U'\u00E4', U'\u20AC'}));
  // An empty source is accepted when nothing has to be drawn; the same source with a length of 3
  // raises in the next test.
  EXPECT_EQ(RandomUtility::Random("", 0), "");
}

TEST(RandomUtility, BadLengthsAndSourcesRaise) {
  ExpectError<engine::ArgumentError>([] { RandomUtility::Random("", 3); },
                                     "source must hold at least one character");
  ExpectError<engine::ArgumentOutOfRangeError>([] { RandomUtility::Random("ab", -1); },
                                               "length must not be negative, was -1");
  ExpectError<engine::ArgumentOutOfRangeError>([] { RandomUtility::GetRandomString(-2); },
                                               "length must not be negative, was -2");
}

}  // namespace

/*
 * Draws weighted indices and random strings, and owns the generator behind the header's Shuffle.
 * Weighted draws go through engine::Random, while Shuffle uses the generator in r(), which is the
 * one that Seed restarts. RandomItemByWeight calls RandomIndexByWeight once per round and stops
 * when it gets -1.
 */
#include "utility/RandomUtility.h"

#include <limits>

namespace util {

namespace {

// Uniform in [1, total]. The shared generator draws int ranges, so totals beyond them are
// built from two 30-bit draws with rejection (exact below 2^60, i.e. for any list of fewer
// than 2^29 weights).
int64_t DrawFromOneTo(int64_t total) {
  // The bound is strict because total + 1 must still fit in an int.
  if (total < std::numeric_limits<int>::max()) {
    return engine::Random::Range(1, static_cast<int>(total) + 1);
  }
  constexpr uint64_t kSpan = 1ull << 60;
  const auto bound = static_cast<uint64_t>(total);
  // The largest multiple of bound within the span; draws at or above it are repeated so that each
  // remainder is equally likely. With a span of 16 and a bound of 5 the limit would be 15, and
  // only 15 is redrawn.
  const uint64_t limit = kSpan - kSpan % bound;
  uint64_t draw = 0;
  do {
    const auto high = static_cast<uint64_t>(engine::Random::Range(0, 1 << 30));
    const auto low = static_cast<uint64_t>(engine::Random::Range(0, 1 << 30));
    draw = (high << 30) | low;
  } while (draw >= limit);
  return static_cast<int64_t>(draw % bound) + 1;
}

void ThrowIfNegative(int length) {
  if (length < 0) {
    throw engine::ArgumentOutOfRangeError("length must not be negative, was " +
                                          std::to_string(length));
  }
}

}  // namespace

engine::RandomSource& RandomUtility::r() {
  static engine::RandomSource shared(engine::Random::ClockSeed());
  return shared;
}

void RandomUtility::Seed(uint64_t seed) {
  r().Seed(seed);
}

int RandomUtility::RandomIndexByWeight(const std::vector<int32_t>& itemWeightList) {
  int64_t total = 0;
  for (int32_t weight : itemWeightList) total += weight;
  // With weights {2, 0, 3} a draw of 3 leaves 1, then 1, then -2, giving index 2. A zero weight is
  // passed over because remaining is still above 0 there. If all weights are 0, remaining stays at
  // 1 and the result is -1.
  int64_t remaining = total <= 1 ? 1 : DrawFromOneTo(total);
  for (std::size_t i = 0; i < itemWeightList.size(); ++i) {
    remaining -= itemWeightList[i];
    if (remaining <= 0) return static_cast<int>(i);
  }
  return -1;
}

std::string RandomUtility::GetRandomString(int length) {
  ThrowIfNegative(length);
  std::string text;
  do {
    text += engine::Random::NewGuid().ToHexString();
  } while (text.size() < static_cast<std::size_t>(length));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string RandomUtility::Random(std::string_view source, int length) {
  ThrowIfNegative(length);
  const std::vector<char32_t> characters = Utf8::CodePoints(source);
  if (characters.empty() && length > 0) {
    throw engine::ArgumentError("source must hold at least one character");
  }
  // A generator of its own leaves the sequence of r() undisturbed.
  engine::RandomSource generator(engine::Random::ClockSeed());
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const int index = generator.Range(0, static_cast<int>(characters.size()));
    Utf8::Append(text, characters[static_cast<std::size_t>(index)]);
  }
  return text;
}

}  // namespace util

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "utility/Utf8.h"

namespace util {

// Weighted, shuffled and seeded random choices.
class RandomUtility {
 public:
  // An index drawn with probability weight / total, or -1 when no weight is positive.
  static int RandomIndexByWeight(const std::vector<int32_t>& itemWeightList);

  // Picks up to `pickAmount` distinct items. Each picked entry's weight is set to 0 in the
  // caller's list; once every weight is 0 the picking stops.
  template <class T>
  static std::vector<T> RandomItemByWeight(std::vector<std::pair<T, int32_t>>& itemWeightList,
                                           int pickAmount) {
    std::vector<int32_t> weights;
    weights.reserve(itemWeightList.size());
    for (const auto& entry : itemWeightList) weights.push_back(entry.second);
    std::vector<T> picked;
    for (int round = 0; round < pickAmount; ++round) {
      const int index = RandomIndexByWeight(weights);
      if (index < 0) break;  // every weight is 0 now
      picked.push_back(itemWeightList[index].first);
      weights[index] = 0;
      itemWeightList[index].second = 0;
    }
    return picked;
  }

  // Restarts the shared generator `r` from `seed`, so that the shuffles after it repeat.
  static void Seed(uint64_t seed);

  // Fisher-Yates shuffle in place, drawing from the shared generator `r`.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& source) {
    for (std::size_t i = source.size(); i-- > 1;) {
      const auto j = static_cast<std::size_t>(r().Range(0, static_cast<int>(i) + 1));
      std::swap(source[i], source[j]);
    }
    return source;
  }

  // A reordering that depends only on the seed text (read as UTF-16 code units) and the list.
  template <class T>
  static std::vector<T>& ShuffleWithSeed(std::vector<T>& source, std::string_view seed) {
    const std::u16string codes = Utf8::ToUtf16(seed);
    if (codes.size() < source.size()) {
      throw engine::ArgumentError("Seed length must more then source length");
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
      std::swap(source[i], source[codes[i] % source.size()]);
    }
    return source;
  }

  // `length` lower-case hexadecimal digits taken from fresh random identifiers.
  static std::string GetRandomString(int length);

  // `length` characters, each drawn uniformly from the characters of `source`, by a new
  // generator seeded from the clock.
  static std::string Random(std::string_view source, int length);

 private:
  static engine::RandomSource& r();
};

}  // namespace util

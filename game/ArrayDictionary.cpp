/*
 * Treats a vector of pairs as a small map by scanning it from the front, so pairs keep their order
 * and lookup time grows with the count.
 */
#include "game/ArrayDictionary.h"

#include <algorithm>
#include <string>

namespace game {

int ArrayDictionary::GetKeyLoc(const std::vector<PairStruct>& pairs, std::string_view key) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

void ArrayDictionary::Set(std::vector<PairStruct>& pairs, std::string_view key,
                          engine::Ref<engine::SceneObject> value) {
  const int at = GetKeyLoc(pairs, key);
  if (at >= 0) {
    // With duplicate keys, the later pairs keep their old values, though Remove would drop them
    // too.
    pairs[static_cast<std::size_t>(at)].value = value;
  } else {
    pairs.push_back({std::string(key), value});
  }
}

bool ArrayDictionary::Remove(std::vector<PairStruct>& pairs, std::string_view key) {
  return std::erase_if(pairs, [&](const PairStruct& each) { return each.key == key; }) > 0;
}

}  // namespace game

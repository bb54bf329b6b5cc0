#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/PairStruct.h"

namespace game {

// Map-like edits of a pair array, for content tools; keys compare exactly.
class ArrayDictionary {
 public:
  // The index of the first pair with `key`, or -1.
  static int GetKeyLoc(const std::vector<PairStruct>& pairs, std::string_view key);
  // Replaces the value of the first pair with `key`, or appends a new pair.
  static void Set(std::vector<PairStruct>& pairs, std::string_view key,
                  engine::Ref<engine::SceneObject> value);
  // Drops every pair with `key`; true when there was one.
  static bool Remove(std::vector<PairStruct>& pairs, std::string_view key);
};

}  // namespace game

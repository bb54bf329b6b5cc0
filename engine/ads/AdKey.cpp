/*
 * Accepts a key by length and character range alone, so uppercase hex digits fail.
 */
#include "engine/ads/AdKey.h"

#include <algorithm>

namespace engine {

bool IsWellFormedAdKey(std::string_view key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace engine

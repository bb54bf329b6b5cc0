/*
 * Turns string keys into scene objects. The first request for a key scans the pair list and stores
 * the outcome in a map, and later requests are answered from that map alone. The existence test
 * goes to the list itself, so the two can disagree.
 */
#include "game/ReferenceLinker.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace game {

namespace {

// With "GameObject", "Title" and "Menu" this gives: Can not get GameObject with key(Title) in
// [Menu].
std::string Describe(const char* what, const std::string& key, const std::string& owner) {
  return std::string("Can not get ") + what + " with key(" + key + ") in [" + owner + "].";
}

}  // namespace

ReferenceLinker::ReferenceLinker(const ReferenceLinker& other)
    : engine::Component(other), useCache(other.useCache), data(other.data) {}

engine::SceneObject* ReferenceLinker::Get(const std::string& key) {
  auto found = gameObjectCache.find(key);
  if (found == gameObjectCache.end()) {
    const auto pair = std::find_if(data.begin(), data.end(),
                                   [&](const PairStruct& each) { return each.key == key; });
    engine::Ref<engine::SceneObject> value;
    if (pair != data.end()) {
      value = pair->value;
    } else {
      engine::Log::Error(Describe("GameObject", key, name()), this);
    }
    // The entry is stored even when `value` is empty, so a pair added to `data` after a miss stays
    // unseen by Get until its cache entry is erased.
    found = gameObjectCache.emplace(key, value).first;
  }
  return found->second.get();
}

// Reads `data` and not the cache, so it also sees pairs added after a cached miss.
bool ReferenceLinker::Has(const std::string& key) const {
  return std::any_of(data.begin(), data.end(),
                     [&](const PairStruct& each) { return each.key == key; });
}

void ReferenceLinker::LogMissingComponent(const std::string& key) const {
  engine::Log::Error(Describe("Component", key, name()), this);
}

}  // namespace game

/*
 * Owns data assets and templates in two separate maps keyed by name, so an asset and a template
 * may share a name. Lookups by name hand out plain pointers that stay valid until the entry is
 * removed or the store is cleared. Owns and Remove go by the object's address instead.
 */
#include "engine/assets/Assets.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace engine {

Assets::Assets() = default;

Assets::~Assets() {
  Clear();
}

DataAsset& Assets::Add(std::string resourceName, std::unique_ptr<DataAsset> asset) {
  if (!asset) throw ArgumentError("the asset '" + resourceName + "' is empty");
  // Checked up front because emplace would not insert under a taken name, and the reference
  // returned below would then refer to an asset the store does not hold.
  if (assets_.contains(resourceName)) {
    throw ArgumentError("an asset named '" + resourceName + "' is already stored");
  }
  // Has to come before the name is moved into the map.
  if (asset->name().empty()) asset->SetName(resourceName);
  DataAsset& added = *asset;
  assets_.emplace(std::move(resourceName), std::move(asset));
  return added;
}

// The map's transparent comparison accepts a string_view without building a string. A miss is
// silent here; Load adds the warning.
DataAsset* Assets::Find(std::string_view resourceName) const {
  const auto it = assets_.find(resourceName);
  return it != assets_.end() ? it->second.get() : nullptr;
}

Assets::AssetMap::const_iterator Assets::Position(const DataAsset& asset) const {
  // A linear scan by address: an asset that came with its own name may differ from its key, so its
  // name cannot be used for the lookup.
  return std::find_if(assets_.begin(), assets_.end(),
                      [&](const auto& entry) { return entry.second.get() == &asset; });
}

bool Assets::Owns(const DataAsset& asset) const {
  return Position(asset) != assets_.end();
}

bool Assets::Remove(const DataAsset& asset) {
  const auto found = Position(asset);
  if (found == assets_.end()) return false;
  // Destroys the asset, so the caller's reference dangles once this returns true.
  assets_.erase(found);
  return true;
}

std::unique_ptr<Object> Assets::CopyObject(const Object& asset) {
  return asset.Clone();
}

SceneObject& Assets::AddTemplate(std::string name, std::unique_ptr<SceneObject> root) {
  if (!root) throw ArgumentError("the template '" + name + "' is empty");
  // The store becomes the sole owner, so the root may not also belong to a scene or a parent.
  if (root->scene() != nullptr || root->parentObject() != nullptr) {
    throw ArgumentError("the template '" + name + "' must be a detached object");
  }
  if (templates_.contains(name)) {
    throw ArgumentError("a template named '" + name + "' is already stored");
  }
  SceneObject& added = *root;
  templates_.emplace(std::move(name), std::move(root));
  return added;
}

SceneObject* Assets::LoadTemplate(std::string_view name) const {
  SceneObject* found = FindTemplate(name);
  if (found == nullptr) WarnMissing("template", name, "there is none");
  return found;
}

SceneObject* Assets::FindTemplate(std::string_view name) const {
  const auto it = templates_.find(name);
  return it != templates_.end() ? it->second.get() : nullptr;
}

// Templates are destroyed before the assets. Pointers obtained earlier from either map dangle
// afterwards.
void Assets::Clear() {
  templates_.clear();
  assets_.clear();
}

void Assets::WarnMissing(std::string_view kind, std::string_view name, std::string_view why) {
  Log::Warning("Cannot load the " + std::string(kind) + " '" + std::string(name) +
               "': " + std::string(why));
}

}  // namespace engine

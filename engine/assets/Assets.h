#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The asset store of a World: data assets by resource name ("GlobalTimerSetting",
// "SimpleAudio/Mixer") and templates, object trees kept outside every scene, by name.
class Assets {
 public:
  Assets();
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // ArgumentError when the name is taken; the asset is named after its resource when unnamed.
  DataAsset& Add(std::string resourceName, std::unique_ptr<DataAsset> asset);
  // The asset, or nullptr with a warning when it is missing or not a T.
  template <class T>
  T* Load(std::string_view resourceName) const;
  DataAsset* Find(std::string_view resourceName) const;
  // True when the store holds this very asset.
  bool Owns(const DataAsset& asset) const;
  // Drops the asset now; false when the store does not hold it.
  bool Remove(const DataAsset& asset);

  // An independent copy with its own identity; Refs it holds to other assets are shared.
  // InvalidOperationError when the asset was not made with MakeObject or cannot be copied.
  template <class T>
  static std::unique_ptr<T> Copy(const T& asset);

  // ArgumentError when the name is taken or the root is not a detached object.
  SceneObject& AddTemplate(std::string name, std::unique_ptr<SceneObject> root);
  // The template, or nullptr with a warning.
  SceneObject* LoadTemplate(std::string_view name) const;
  SceneObject* FindTemplate(std::string_view name) const;

  void Clear();

 private:
  static void WarnMissing(std::string_view kind, std::string_view name, std::string_view why);
  using AssetMap = std::map<std::string, std::unique_ptr<DataAsset>, std::less<>>;

  static std::unique_ptr<Object> CopyObject(const Object& asset);
  // Where the store holds this very asset, or the end.
  AssetMap::const_iterator Position(const DataAsset& asset) const;

  AssetMap assets_;
  std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates_;
};

template <class T>
T* Assets::Load(std::string_view resourceName) const {
  DataAsset* asset = Find(resourceName);
  if (asset == nullptr) {
    WarnMissing("asset", resourceName, "there is none");
    return nullptr;
  }
  T* typed = dynamic_cast<T*>(asset);
  if (typed == nullptr) WarnMissing("asset", resourceName, "it is of another type");
  return typed;
}

template <class T>
std::unique_ptr<T> Assets::Copy(const T& asset) {
  std::unique_ptr<Object> copy = CopyObject(asset);
  return std::unique_ptr<T>(dynamic_cast<T*>(copy.release()));
}

}  // namespace engine

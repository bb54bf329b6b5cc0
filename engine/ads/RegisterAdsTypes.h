#pragma once

namespace engine {

class TypeRegistry;

// Engine.Ads.AdSettings and Engine.Ads.ShowAdSample.
void RegisterAdsTypes(TypeRegistry& registry);

}  // namespace engine

/*
 * Starts the ad services for the current ad factory. Init installs the adapter, then the loading
 * cover, then asks for the first interstitial preload, so the provider is in place before the
 * factory is asked to load. The adapter depends on appID, which reads the key from the settings
 * asset of the current World.
 */
#include "ads/ServiceAPI.h"

#include <memory>

#include "ads/AdFactory.h"
#include "ads/AdNetworkManager.h"
#include "ads/LoadingCover.h"
#include "engine/ads/AdKey.h"
#include "engine/ads/AdSettings.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace ad {
namespace {

const engine::AdSettings* Settings() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  // The cast also gives nullptr for an asset of another type, so callers treat that like missing
  // settings.
  return dynamic_cast<const engine::AdSettings*>(
      world->assets().Find(engine::AdSettings::kResourceName));
}

}  // namespace

std::string ServiceAPI::appID() {
  const engine::AdSettings* settings = Settings();
  if (settings == nullptr) {
    engine::Log::Error(
        "No ad application key: there are no ad settings (asset \"Settings/Ads\"), so no ads "
        "are served");
    return {};
  }
  if (!engine::IsWellFormedAdKey(settings->appKey)) {
    engine::Log::Error(
        "The ad application key (\"appKey\" of \"Settings/Ads\") is not 8 lowercase hexadecimal "
        "characters, so no ads are served");
    return {};
  }
  return settings->appKey;
}

void ServiceAPI::Init() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  AdFactory& factory = AdFactory::Instance();
  // startedFor_ is static, so the check holds across ServiceAPI instances; a different factory
  // gets its services started anew.
  if (startedFor_.get() == &factory) {
    engine::Log::Warning("ServiceAPI: the services run already; this Init changes nothing");
    return;
  }
  startedFor_ = factory;
  InstallAdapter(factory);
  LoadingCover::Cover(factory);
  factory.PreLoadInterstitialAds(Interstitial);
}

void ServiceAPI::InstallAdapter(AdFactory& factory) {
  if (factory.CheckInit()) {
    engine::Log::Warning("ServiceAPI: the ad factory has a provider already; it stays");
    return;
  }
  const std::string key = appID();
  // appID has already logged the reason; the factory is left without a provider, and Init still
  // goes on to the cover and the preload.
  if (key.empty()) return;
  factory.Init(std::make_shared<AdNetworkManager>(key, RewardedVideo, Interstitial, ""));
}

}  // namespace ad

/*
 * Passes the ad unit on to the assigned provider; without one, logs an error and returns.
 */
#include "ads/NativeAdFactory.h"

#include "engine/log/Log.h"

namespace ad {

void NativeAdFactory::Init(const std::string& ad_unit) {
  if (!nativeAdManager) {
    engine::Log::Error("NativeAdFactory has no native ad manager", this);
    return;
  }
  nativeAdManager->Init(ad_unit);
}

}  // namespace ad

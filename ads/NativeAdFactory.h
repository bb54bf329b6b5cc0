#pragma once

#include <memory>
#include <string>

#include "ads/INativeAdManager.h"
#include "engine/scene/Component.h"

namespace ad {

// The hook for native ads: forwards to its provider, when it has one.
class NativeAdFactory : public engine::Component {
 public:
  std::shared_ptr<INativeAdManager> nativeAdManager;

  void Init(const std::string& ad_unit);
};

}  // namespace ad

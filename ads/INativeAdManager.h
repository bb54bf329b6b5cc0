#pragma once

#include <string>

namespace ad {

// The provider contract of native ads.
class INativeAdManager {
 public:
  virtual ~INativeAdManager() = default;
  virtual void Init(const std::string& AD_UNIT) = 0;
};

}  // namespace ad

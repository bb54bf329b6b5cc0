#pragma once

#include <string>

namespace engine {

// The placement a rewarded ad was shown for, with its reward.
struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

}  // namespace engine

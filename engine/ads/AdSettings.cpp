/*
 * Guards the numeric settings. Each setter checks its argument before it assigns, so a refused
 * value throws and leaves the previous one in place. The error text carries the setting's name and
 * the refused value.
 */
#include "engine/ads/AdSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine {
namespace {

float Rate(float rate, const char* name) {
  // The range test is negated so that NaN, which fails every comparison, is refused as well; 0 and
  // 1 themselves pass.
  if (!(rate >= 0.0f && rate <= 1.0f)) {
    throw ArgumentOutOfRangeError(std::string(name) + " must be between 0 and 1, not " +
                                  std::to_string(rate));
  }
  return rate;
}

}  // namespace

void AdSettings::SetInterstitialFillRate(float rate) {
  interstitialFillRate_ = Rate(rate, "interstitialFillRate");
}

void AdSettings::SetRewardedFillRate(float rate) {
  rewardedFillRate_ = Rate(rate, "rewardedFillRate");
}

void AdSettings::SetShowFailureRate(float rate) {
  showFailureRate_ = Rate(rate, "showFailureRate");
}

void AdSettings::SetLoadLatency(float seconds) {
  // NaN would slip past the sign test, hence the finite check. Zero is allowed here, unlike for
  // the ad length and the result timeout.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw ArgumentOutOfRangeError("loadLatency must be finite and not negative, not " +
                                  std::to_string(seconds));
  }
  loadLatency_ = seconds;
}

void AdSettings::SetAdLength(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    throw ArgumentOutOfRangeError("adLength must be finite and above 0, not " +
                                  std::to_string(seconds));
  }
  adLength_ = seconds;
}

void AdSettings::SetResultTimeout(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    throw ArgumentOutOfRangeError("resultTimeout must be finite and above 0, not " +
                                  std::to_string(seconds));
  }
  resultTimeout_ = seconds;
}

void AdSettings::SetRewardAmount(int amount) {
  if (amount < 0) {
    throw ArgumentOutOfRangeError("rewardAmount cannot be negative, not " + std::to_string(amount));
  }
  rewardAmount_ = amount;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

// The ad stand-in's sample: at start it checks the integration, initialises the agent with the
// key of `settings` (by default the World's "Settings/Ads" asset), loads an interstitial (or waits
// for a rewarded ad) and shows it. `events` lists every event the agent delivered, by name.
class ShowAdSample : public Component {
 public:
  Ref<AdSettings> settings;
  bool rewarded = false;
  std::string placement = "DefaultRewardedVideo";

  std::vector<std::string> events;
  bool finished = false;

  void OnStart() override;
  void OnDestroyed() override;

 private:
  template <class... A>
  void Listen(AdEvent<A...>& event, std::string name, std::function<void()> then = {});
  void Subscribe();

  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace engine

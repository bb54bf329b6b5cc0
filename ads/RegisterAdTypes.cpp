/*
 * Describes the ad types to the type registry under fixed text names. RegisterAdTypes starts with
 * the enumerations, then adds the two provider interfaces, then the classes, so IAdManager is
 * registered before AdNetworkManager declares that it implements it. The registration holds no
 * state of its own; everything goes into the registry passed in.
 */
#include "ads/RegisterAdTypes.h"

#include "ads/AdFactory.h"
#include "ads/AdNetworkManager.h"
#include "ads/IAdManager.h"
#include "ads/INativeAdManager.h"
#include "ads/NativeAdFactory.h"
#include "ads/ServiceAPI.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/ResolveTargetAttribute.h"

namespace ad {
namespace {

void RegisterEnums(engine::TypeRegistry& registry) {
  using AdType = AdFactory::AdType;
  using RewardResult = AdFactory::RewardResult;
  using AdsLoadState = AdFactory::AdsLoadState;
  // The text and the enumerator are given separately, so renaming an enumerator in C++ leaves its
  // registered name as it was. Changing the text breaks whatever looks the value up by name.
  registry.Enum<AdType>("VandrelGames.AdFactory.AdType")
      .Entry("None", AdType::None)
      .Entry("Banner", AdType::Banner)
      .Entry("Reward", AdType::Reward)
      .Entry("Interstitial", AdType::Interstitial);
  registry.Enum<RewardResult>("VandrelGames.AdFactory.RewardResult")
      .Entry("Success", RewardResult::Success)
      .Entry("Declined", RewardResult::Declined)
      .Entry("Faild", RewardResult::Faild)
      .Entry("Error", RewardResult::Error);
  registry.Enum<AdsLoadState>("VandrelGames.AdFactory.AdsLoadState")
      .Entry("Loading", AdsLoadState::Loading)
      .Entry("Loaded", AdsLoadState::Loaded)
      .Entry("Failed", AdsLoadState::Failed)
      .Entry("Rewarded", AdsLoadState::Rewarded)
      .Entry("RewardSuccess", AdsLoadState::RewardSuccess)
      .Entry("Declined", AdsLoadState::Declined)
      .Entry("Exception", AdsLoadState::Exception)
      .Entry("Complete", AdsLoadState::Complete);
}

}  // namespace

void RegisterAdTypes(engine::TypeRegistry& registry) {
  RegisterEnums(registry);
  registry.Interface<IAdManager>("VandrelGames.IAdManager");
  registry.Interface<INativeAdManager>("VandrelGames.INativeAdManager");
  // The four fields are reached directly through member pointers. The loaded time goes through its
  // getter and setter instead, so a write by name runs the setter's code.
  registry.Class<AdFactory>("VandrelGames.AdFactory")
      .Base<engine::Component>()
      .Field("EditorTestResult", &AdFactory::EditorTestResult)
      .Field("IsRewardViedoAvaliableDirectResult", &AdFactory::IsRewardViedoAvaliableDirectResult)
      .Field("IsRewardViedoAvaliableLoadedResult", &AdFactory::IsRewardViedoAvaliableLoadedResult)
      .Field("IsInterstitialAvaliable", &AdFactory::IsInterstitialAvaliable)
      .Property("IsRewardViedoAvaliableLoadedTime", &AdFactory::IsRewardViedoAvaliableLoadedTime,
                &AdFactory::SetIsRewardViedoAvaliableLoadedTime);
  // No field is registered here, so nativeAdManager cannot be set by name through this entry; code
  // has to assign it before Init.
  registry.Class<NativeAdFactory>("VandrelGames.NativeAdFactory").Base<engine::Component>();
  registry.Class<AdNetworkManager>("VandrelGames.AdNetworkManager").Implements<IAdManager>();
  registry.Class<ServiceAPI>("VandrelGames.ServiceAPI").ClassMark(fw::ResolveTargetAttribute(0));
}

}  // namespace ad

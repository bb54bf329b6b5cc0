/*
 * Registers the ad types in a registry of the test's own, looks them up by qualified name, then
 * creates an AdFactory by name and sets its properties through the registry instead of through C++
 * members.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ads/AdFactory.h"
#include "ads/RegisterTypes.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"

namespace {

TEST(RegisterTypes, TheAdFactoryIsAComponentWhoseEditorSettingsContentCanSet) {
  engine::TypeRegistry registry;
  ad::RegisterTypes(registry);
  ad::RegisterTypes(registry);  // a second call changes nothing

  const engine::TypeInfo* factory = registry.Find("VandrelGames.AdFactory");
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->module(), "ads");
  const engine::TypeInfo* provider = registry.Find("VandrelGames.AdNetworkManager");
  ASSERT_NE(provider, nullptr);
  EXPECT_TRUE(provider->IsA(registry.Find("VandrelGames.IAdManager")));
  EXPECT_NE(registry.Find("VandrelGames.NativeAdFactory"), nullptr);
  EXPECT_NE(registry.Find("VandrelGames.AdFactory.AdsLoadState"), nullptr);

  std::unique_ptr<engine::Object> made = registry.CreateObject("VandrelGames.AdFactory");
  ASSERT_NE(made, nullptr);
  const engine::Instance instance = registry.InstanceOf(*made);
  registry.SetValue(instance, "IsInterstitialAvaliable", engine::Value::Of(false));
  registry.SetValue(instance, "IsRewardViedoAvaliableLoadedTime", engine::Value::Of(0.5f));
  // The cast is unchecked and relies on the name passed to CreateObject. 0.5 has an exact float
  // value, so the comparison below can be exact.
  const auto& typed = static_cast<const ad::AdFactory&>(*made);
  EXPECT_FALSE(typed.IsInterstitialAvaliable);
  EXPECT_EQ(typed.IsRewardViedoAvaliableLoadedTime(), 0.5f);
  // A non-finite time is refused with an exception that passes through SetValue to the caller.
  EXPECT_THROW(registry.SetValue(instance, "IsRewardViedoAvaliableLoadedTime",
                                 engine::Value::Of(std::numeric_limits<float>::infinity())),
               engine::ArgumentOutOfRangeError);
}

}  // namespace

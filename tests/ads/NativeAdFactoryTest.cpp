/*
 * Checks that NativeAdFactory::Init hands its ad unit to the assigned manager, and that without
 * one it logs an error and returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/NativeAdFactory.h"
#include "engine/scene/SceneObject.h"
#include "tests/ads/support/AdsWorld.h"
#include "tests/support/LogCapture.h"

namespace ad {
namespace {

class RecordingNativeAdManager : public INativeAdManager {
 public:
  void Init(const std::string& AD_UNIT) override { units.push_back(AD_UNIT); }
  std::vector<std::string> units;
};

TEST(NativeAdFactoryTest, InitForwardsTheAdUnitOrLogsWithoutAManager) {
  AdsWorld w;
  auto& factory = engine::SceneObject::Create("Native").AddComponent<NativeAdFactory>();
  LogCapture log;
  factory.Init("unit-1");
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"NativeAdFactory has no native ad manager"});
  auto manager = std::make_shared<RecordingNativeAdManager>();
  factory.nativeAdManager = manager;
  factory.Init("unit-2");
  // Both calls go to the same factory, so a list without "unit-1" shows that a unit given before
  // the manager is dropped, not kept for later.
  EXPECT_EQ(manager->units, std::vector<std::string>{"unit-2"});
}

}  // namespace
}  // namespace ad

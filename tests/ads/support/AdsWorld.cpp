/*
 * Builds the world that ad tests run in: it registers the ad types globally, turns seconds into
 * driver frames, and adds ad settings or routine hosts on request.
 */
#include "tests/ads/support/AdsWorld.h"

#include <cmath>
#include <optional>

#include "ads/RegisterTypes.h"
#include "engine/ads/AdAgent.h"
#include "engine/core/Object.h"
#include "engine/net/Network.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

AdsWorld::AdsWorld() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  ad::RegisterTypes(registry);
}

// Network state is static and would otherwise carry over into the next test.
AdsWorld::~AdsWorld() {
  engine::Network::SetOffline(false);
  engine::Network::SetReachability(std::nullopt);
}

// Rounds to the nearest frame: 0.5 s runs 30, while 0.008 s is 0.48 of a frame and runs none.
void AdsWorld::Seconds(double seconds) {
  Frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

bool AdsWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  return driver.RunUntil(done, static_cast<int>(std::lround(maxSeconds / kFrameTime)));
}

engine::AdSettings& AdsWorld::AddAdSettings() {
  auto& settings = static_cast<engine::AdSettings&>(world.assets().Add(
      engine::AdSettings::kResourceName, engine::MakeObject<engine::AdSettings>()));
  settings.appKey = kKey;
  settings.SetLoadLatency(1.0f);
  settings.SetAdLength(1.0f);
  settings.SetRewardAmount(5);
  return settings;
}

RoutineHost& AdsWorld::Host(const std::string& name) {
  return engine::SceneObject::Create(name).AddComponent<RoutineHost>();
}

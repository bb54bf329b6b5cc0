/*
 * Walks through the sources of the reported reachability in order of precedence, changing one at a
 * time. Each value differs from the one it should displace, so a wrong order shows up.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkSettings.h"

namespace engine {
namespace {

class NetworkTest : public ::testing::Test {
 protected:
  // The offline flag and the override are static and outlive a test, so both are reset even after
  // a failed one.
  ~NetworkTest() override {
    Network::SetOffline(false);
    Network::SetReachability(std::nullopt);
  }
};

TEST_F(NetworkTest, OfflineWinsOverTheOverrideWhichWinsOverTheSettings) {
  World world;
  EXPECT_EQ(Network::reachability(), Reachability::LocalNetwork);  // no settings
  auto settings = MakeObject<NetworkSettings>();
  settings->reachability = Reachability::Carrier;
  world.assets().Add(NetworkSettings::kResourceName, std::move(settings));
  EXPECT_EQ(Network::reachability(), Reachability::Carrier);
  Network::SetReachability(Reachability::NotReachable);
  EXPECT_EQ(Network::reachability(), Reachability::NotReachable);
  // The override now says reachable, so NotReachable below can only come from the offline flag.
  Network::SetReachability(Reachability::LocalNetwork);
  Network::SetOffline(true);
  EXPECT_EQ(Network::reachability(), Reachability::NotReachable);
  // Going back online uncovers the override, which the offline flag hid but did not erase.
  Network::SetOffline(false);
  EXPECT_EQ(Network::reachability(), Reachability::LocalNetwork);
  // An empty optional removes the override and lets the settings asset show through again.
  Network::SetReachability(std::nullopt);
  EXPECT_EQ(Network::reachability(), Reachability::Carrier);
}

}  // namespace
}  // namespace engine

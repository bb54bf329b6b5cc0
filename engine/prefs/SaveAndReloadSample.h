#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// The store's sample: at start it saves a few values under `keyPrefix`, closes the store,
// opens it again from disk and reads them back into the `reloaded` fields.
class SaveAndReloadSample : public Component {
 public:
  std::string keyPrefix = "sample.";
  std::int32_t level = 0;
  std::int32_t coins = 0;
  float volume = 0.0f;
  std::string playerName;

  std::int32_t reloadedLevel = -1;
  std::int32_t reloadedCoins = -1;
  float reloadedVolume = -1.0f;
  std::string reloadedPlayerName;
  bool saved = false;

  void OnStart() override;
};

}  // namespace engine

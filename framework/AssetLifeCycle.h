#pragma once

#include "engine/assets/DataAsset.h"
#include "framework/IApplicationLifeCycle.h"

namespace fw {

// Base of the data assets that take part in the application's callbacks. The application
// controller never calls the asset content refers to: it works on a private copy made at Init.
class AssetLifeCycle : public engine::DataAsset, public IApplicationLifeCycle {
 public:
  void Init() override = 0;
  void OnEnterLobby() override {}
  void OnApplicationUpdate() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}
};

}  // namespace fw

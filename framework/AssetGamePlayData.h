#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "framework/ApplicationController.h"
#include "framework/IGamePlayData.h"

namespace fw {

// Base of match logic kept in a data asset. Its two controller properties are injection points;
// everything else is left to the game.
class AssetGamePlayData : public engine::DataAsset, public IGamePlayData {
 public:
  // Belongs to the application controller and lives as long as it does.
  GamePlayController* gamePlayController() const override { return gamePlayController_; }
  void SetGamePlayController(GamePlayController* controller) override {
    gamePlayController_ = controller;
  }
  ApplicationController* applicationController() const override {
    return applicationController_.get();
  }
  void SetApplicationController(ApplicationController* controller) override {
    applicationController_ = controller;
  }

 private:
  GamePlayController* gamePlayController_ = nullptr;
  engine::Ref<ApplicationController> applicationController_;
};

}  // namespace fw

#pragma once

namespace fw {

// An object that receives the application's callbacks from the application controller.
class IApplicationLifeCycle {
 public:
  virtual ~IApplicationLifeCycle() = default;
  virtual void Init() = 0;
  virtual void OnEnterLobby() = 0;
  virtual void OnApplicationUpdate() = 0;
  virtual void OnGamePlayUpdate() = 0;
  virtual void OnUnPauseGamePlayUpdate() = 0;
};

}  // namespace fw

#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/AsyncLoad.h"
#include "engine/scene/Component.h"
#include "game/ILoadingScreen.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The splash scene's loading screen. It plays the logo, shows the version line, loads "Game" next
// to the splash and shows the load's progress as a bar and a percentage. Its ending hides the
// splash canvas and unloads "Splash", which destroys it. A manager inside canvasObject loses its
// routines when the canvas hides, so its ending unloads the splash in that frame, not the next.
class LoadingManager : public engine::Component, public ILoadingScreen {
 public:
  static constexpr const char* kGameSceneName = "Game";
  static constexpr const char* kSplashSceneName = "Splash";

  // Content settings.
  engine::Ref<engine::SceneObject> canvasObject;
  engine::Ref<engine::CanvasGroup> Logo;
  engine::Ref<engine::CanvasGroup> Cover;
  engine::Ref<engine::CanvasGroup> transitionImage;
  engine::Ref<engine::Text> versionText;
  // The load of "Game"; none before it starts.
  std::shared_ptr<engine::AsyncLoad> async_GameScene;
  // Required when the manager is created; its object's group alpha is faded (one is added when
  // the object has none).
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> percentText;  // optional
  // The manager, set when it is created; reads none once it is gone.
  static inline engine::Ref<LoadingManager> Instance;

  // The load's progress + 0.1 (0.1 before the load starts), not clamped.
  float SceneProgress() const;
  // SceneProgress clamped to [0, 1].
  float Progress() const;
  // The load has started and its progress + 0.1 reaches 1 (the loader holds 0.9 until it
  // activates the scene).
  bool IsLoadFinish() const;
  // The application's version, "-", and the platform's name: "1.0.3-Android".
  static std::string versionString();

  // Starts the ending animation; while it runs, a second call returns the running one.
  engine::RoutineHandle LoadingEnding() override;
  engine::Enumerator StartLoading();
  engine::Enumerator LoadingEndingAnimation();

  void OnCreated() override;
  void OnStart() override;
  void OnFrameStep() override;

 private:
  // The progress bar's group alpha.
  engine::CanvasGroup& ProgressGroup() const;
  void ShowPercent();

  engine::RoutineHandle ending_;
};

}  // namespace game

/*
 * Runs the splash through two routines. StartLoading, begun in OnStart, fades the logo out, brings
 * the cover in, starts the game scene's load and polls it until it counts as done. Meanwhile
 * OnFrameStep reads the same load to refresh the bar and percentage. LoadingEnding runs the second
 * routine, which waits for the application controller before it hides the canvas and unloads the
 * splash.
 */
#include "game/LoadingManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ApplicationController.h"

namespace game {

namespace {

// Added to the loader's own progress, so 0.45 shows as 55% and a loader holding at 0.9 fills the
// bar.
constexpr float kProgressBeforeLoad = 0.1f;

// Turns an unset reference into an error that names the field, where a plain dereference would not
// tell which one it was.
template <class T>
T& Required(const engine::Ref<T>& reference, const char* field) {
  if (!reference)
    throw engine::NullReferenceError(std::string("LoadingManager: ") + field + " is not set");
  return *reference;
}

engine::SceneManager& Scenes() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) throw engine::InvalidOperationError("LoadingManager: no World runs");
  return world->scenes();
}

}  // namespace

float LoadingManager::SceneProgress() const {
  if (!async_GameScene) return kProgressBeforeLoad;
  return async_GameScene->progress() + kProgressBeforeLoad;
}

float LoadingManager::Progress() const {
  return std::clamp(SceneProgress(), 0.0f, 1.0f);
}

bool LoadingManager::IsLoadFinish() const {
  return async_GameScene && async_GameScene->progress() + kProgressBeforeLoad >= 1.0f;
}

std::string LoadingManager::versionString() {
  return engine::Application::version() + "-" + engine::Application::platform();
}

engine::RoutineHandle LoadingManager::LoadingEnding() {
  // Once an ending has finished, another call starts a new one.
  if (!ending_.running()) ending_ = StartRoutine(LoadingEndingAnimation());
  return ending_;
}

void LoadingManager::OnCreated() {
  Required(transitionImage, "transitionImage").SetAlpha(0.0f);
  // Throws without a slider, so later tests of progressSlider matter only if it goes away
  // afterwards.
  ProgressGroup().SetAlpha(0.0f);
  Instance = this;
  Required(versionText, "versionText").SetText("Ver." + versionString());
}

void LoadingManager::OnStart() {
  Required(Cover, "Cover").SetAlpha(0.0f);
  StartRoutine(StartLoading());
}

void LoadingManager::OnFrameStep() {
  if (progressSlider) progressSlider->SetValue(Progress());
  if (percentText) ShowPercent();
}

void LoadingManager::ShowPercent() {
  // "{0:0}": the nearest whole number, halves away from zero.
  const long percent = std::lround(static_cast<double>(Progress()) * 100.0);
  percentText->SetText(std::to_string(percent) + "%");
}

engine::CanvasGroup& LoadingManager::ProgressGroup() const {
  engine::Slider& slider = Required(progressSlider, "progressSlider");
  if (auto* group = slider.GetComponent<engine::CanvasGroup>()) return *group;
  // Added at most once while it stays on the object, since the next call finds it.
  return slider.sceneObject().AddComponent<engine::CanvasGroup>();
}

engine::Enumerator LoadingManager::StartLoading() {
  Required(Logo, "Logo").SetAlpha(1.0f);
  co_yield engine::WaitSeconds{1.0f};

  if (progressSlider) engine::Tweens::Fade(ProgressGroup(), 1.0f, 0.2f);
  // Fetched again after the wait, as the logo may have gone in the meantime.
  engine::CanvasGroup& logo = Required(Logo, "Logo");
  engine::Tweens::Scale(logo.transform(), engine::Vector3(0.9f, 0.9f, 0.9f), 0.3f).SetDelay(0.3f);
  const engine::Tween logoFade = engine::Tweens::Fade(logo, 0.0f, 0.3f).SetDelay(0.3f);
  // Delay and fade together hold the routine for about 0.6 s.
  co_yield logoFade.WaitForCompletion();

  engine::CanvasGroup& cover = Required(Cover, "Cover");
  engine::Tweens::Scale(cover.transform(), engine::Vector3(1.0f, 1.0f, 1.0f), 1.2f)
      .From(engine::Vector3(1.1f, 1.1f, 1.1f))
      .SetEase(engine::Ease::OutExpo);
  engine::Tweens::Fade(cover, 1.0f, 1.2f).SetEase(engine::Ease::OutExpo);
  // Shorter than the cover's 1.2 s tweens, so the load starts while the cover is still coming in.
  co_yield engine::WaitSeconds{0.5f};

  async_GameScene = Scenes().LoadSceneAsync(kGameSceneName);
  // A local share keeps the load alive and its error readable even if the public field is reset
  // during a wait.
  const std::shared_ptr<engine::AsyncLoad> load = async_GameScene;
  while (!IsLoadFinish()) {
    // A failed load never finishes; the bar stays up.
    if (load->failed()) {
      throw engine::InvalidOperationError(std::string("LoadingManager: the scene '") +
                                          kGameSceneName + "' failed to load: " + load->error());
    }
    // Gives the frame back between checks, so OnFrameStep can show the progress.
    co_yield nullptr;
  }

  if (progressSlider) engine::Tweens::Fade(ProgressGroup(), 0.0f, 0.4f);
}

engine::Enumerator LoadingManager::LoadingEndingAnimation() {
  engine::Tweens::Fade(Required(transitionImage, "transitionImage"), 1.0f, 0.4f)
      .SetEase(engine::Ease::InQuad);
  co_yield nullptr;
  // Started from the controller's Init, this passes at once.
  while (fw::ApplicationController::Instance() == nullptr) co_yield nullptr;
  co_yield engine::WaitSeconds{0.1f};

  // Comes before the canHostRoutines test, whose answer depends on whether hiding the canvas also
  // switched this manager off.
  Required(canvasObject, "canvasObject").SetActive(false);
  engine::Tweens::Fade(Required(transitionImage, "transitionImage"), 0.0f, 0.4f);
  // A manager inside the canvas has just lost its routines with it: no later frame would come,
  // so the splash is unloaded at once.
  if (canHostRoutines()) co_yield nullptr;

  Scenes().UnloadSceneAsync(kSplashSceneName);
}

}  // namespace game

// The match flow's lobby entry, match start and play, and what the blocks share.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "framework/Routine.h"
#include "game/ILoadingScreen.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "game/VCamList.h"
#include "game/ViewInjection.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "game/ui/UI_ProgressBar.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/ViewController.h"

namespace game {

namespace {

// Destroys the whole scene object, not just the component. An unset reference is skipped, as on
// the first lobby entry.
template <class T>
void DestroyObjectOf(const engine::Ref<T>& component) {
  if (component) engine::Destroy(component->sceneObject());
}

// Dereferences the template unchecked; OnEnterLobby has tested both templates before this is
// reached.
template <class T>
T& Place(const engine::Ref<T>& original, engine::Vector3 position) {
  return engine::SceneObject::Instantiate(*original, position, engine::Quaternion::identity());
}

}  // namespace

vs::ViewController& MainGamePlayData::Views() {
  vs::ViewController* controller = vs::ViewController::Instance.get();
  if (controller == nullptr)
    throw engine::NullReferenceError("the match flow needs a view controller");
  return *controller;
}

void MainGamePlayData::RequirePage(const std::string& page) {
  if (!Views().IsViewPageExsit(page)) {
    throw engine::InvalidOperationError("the view system has no page " + page);
  }
}

// The page is checked before a changer is asked for, so an unknown name raises instead of starting
// a change. Callers either pass the handle to WaitFor or drop it and let the change run by itself.
engine::RoutineHandle MainGamePlayData::ChangePage(const std::string& page) {
  RequirePage(page);
  const std::shared_ptr<vs::FullPageChanger> changer = vs::ViewControllerBase::FullPageChanger();
  changer->SetPage(page).SetWaitPreviousPageFinish(true);
  return changer->Show();
}

// Quitting ends the wait, not the change itself. The caller can't tell the two endings apart, so
// it tests Quitting afterwards.
engine::Enumerator MainGamePlayData::WaitFor(engine::RoutineHandle change) const {
  while (change.running() && !Quitting()) co_yield nullptr;
}

// The flag is taken by reference so that a button call setting it between frames is seen. It has
// to outlive the routine, which holds for the members passed here.
engine::Enumerator MainGamePlayData::WaitUntilSet(const bool& flag) const {
  while (!flag && !Quitting()) co_yield nullptr;
}

engine::Enumerator MainGamePlayData::Sleep(float seconds) const {
  // The negated comparison also ends the sleep at once for a NaN.
  if (!(seconds > 0.0f)) co_return;
  // The first frame passes before any time is subtracted, so the frame that started the sleep does
  // not count. With 0.1 s frames, 0.35 s runs down through 0.25, 0.15 and 0.05 and ends on the
  // fourth resumption.
  co_yield nullptr;
  while (!Quitting() && (seconds -= fw::Routine::Delta()) > 0.0f) co_yield nullptr;
}

// Without a gameplay controller the match counts as not quitting, so waits then end only by their
// own condition.
bool MainGamePlayData::Quitting() const {
  const fw::GamePlayController* match = gamePlayController();
  return match != nullptr && match->isQuiting();
}

// The bar is looked up once and kept; OnEnterLobby drops it so that each lobby entry looks it up
// afresh.
UI_ProgressBar& MainGamePlayData::ProgressBar() {
  if (!progressBar_) progressBar_ = &RequireInjected<UI_ProgressBar>(Views(), "progress bar");
  return *progressBar_;
}

// Having no world or no loading screen is accepted here and leaves nothing to do.
void MainGamePlayData::Init() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  if (ILoadingScreen* loading = world->scenes().FindComponent<ILoadingScreen>()) {
    loading->LoadingEnding();
  }
}

// The order matters: the track comes first because the runners show its first section's type, and
// the friends are prepared once both the runners and their lanes' section lists exist. The camera
// is aimed after that, at the newly placed player.
void MainGamePlayData::OnEnterLobby() {
  // Both templates are tested before the old match is touched, so a missing one leaves the
  // standing track and runners in place.
  if (!playerTemplate) throw engine::NullReferenceError("OnEnterLobby: playerTemplate is not set");
  if (!poopsTemplate) throw engine::NullReferenceError("OnEnterLobby: poopsTemplate is not set");
  progressBar_ = nullptr;
  ProgressBar().RefreshUI(CurrentLevel(), 0.0f);
  // A click left from the last win would let WinResult run straight past its wait for the claim
  // button.
  isWinButtonClicked = false;
  ChangePage("Welcome_P1");
  if (!currentSectionList.empty()) CleanStage();
  const CharacterType first = GenerateStage();
  PlaceRunners(first);
  player->PrepareFriends(currentSectionList);
  aiPlayer->PrepareFriends(currentAISectionList);
  PlaceHoppingGroups();
  VCamList& cameras = VCamList::Instance();
  cameras.SetTarget(&player->transform());
  cameras.SetMainCam(VCamList::Type::lobbyCam);
}

// The previous match's runners are removed before their references are overwritten, since these
// references are what the clean-up finds them by.
void MainGamePlayData::PlaceRunners(CharacterType first) {
  DestroyObjectOf(player);
  DestroyObjectOf(aiPlayer);
  player = &Place(playerTemplate, {0.0f, 0.0f, playerStartZ_});
  player->SwitchCharacter(static_cast<int>(first), false);
  aiPlayer = &Place(playerTemplate, {aiStageX_, 0.0f, playerStartZ_});
  aiPlayer->SwitchCharacter(static_cast<int>(first), false);
  aiPlayer->SetIsAI();
}

void MainGamePlayData::PlaceHoppingGroups() {
  DestroyObjectOf(poops);
  DestroyObjectOf(aiPoops);
  poops = &Place(poopsTemplate, engine::Vector3{});
  poops->Reset();
  aiPoops = &Place(poopsTemplate, engine::Vector3{});
  // Set before Reset, so that the reset already runs with the group marked as the AI's.
  aiPoops->isAI = true;
  aiPoops->Reset();
}

// WinResult and LoseResult both wait on this flag; left set, it would end the next match's wait at
// once.
void MainGamePlayData::OnGameValueReset() {
  resultEnd = false;
}

// Movement is released only after the change to the Play page has ended, and a quit during that
// change leaves the runners unstarted.
engine::Enumerator MainGamePlayData::OnEnterGame() {
  co_yield WaitFor(ChangePage("Play"));
  if (Quitting()) co_return;
  Player::SetIsCanMove(true);
  for (const engine::Ref<Player>& runner : {player, aiPlayer}) {
    if (runner) runner->StartMoveTask();
  }
  for (const engine::Ref<Poops>& group : {poops, aiPoops}) {
    if (group) group->stopTracing = true;
  }
  auto& toggles = RequireInjected<UI_CharacterToggleGroup>(Views(), "character toggle group");
  // The toggles are a view element made by the view system, which injects nothing.
  if (!toggles.mainGamePlayData) {
    if (fw::ApplicationController* application = applicationController()) {
      application->ResolveInjection(toggles);
    }
  }
  toggles.Init();
  if (player) toggles.SetToggleTo(static_cast<int>(player->characterType));
  VCamList::Instance().SetMainCam(VCamList::Type::playCam);
}

// The loop has no end of its own, so whoever runs this routine has to stop it.
engine::Enumerator MainGamePlayData::GamePlay() {
  while (true) {
    // A runner destroyed elsewhere leaves the last progress standing.
    if (player) {
      const float z = player->transform().position().z;
      // With the default range of 0 to 160, z = 40 gives 0.25. The start at z = -10 lies before
      // the range and reads as 0, and anything past 160 reads as 1.
      progress_ =
          std::clamp(engine::Mathf::InverseLerp(playerRange_.x, playerRange_.y, z), 0.0f, 1.0f);
    }
    // Uses the kept reference rather than ProgressBar(), so a bar that has gone is skipped instead
    // of raising an error in the middle of play.
    if (progressBar_) progressBar_->RefreshProgress(progress_);
    co_yield nullptr;
  }
}

void MainGamePlayData::OnLeaveGame() {}

// The level is read before it is raised, so the full bar shows the level just won.
void MainGamePlayData::OnGameSuccess() {
  const int level = CurrentLevel();
  if (progressBar_) progressBar_->RefreshUI(level, 1.0f);
  // At the largest int the level stays as it is, because adding 1 would overflow.
  if (level < std::numeric_limits<int>::max()) SetCurrentLevel(level + 1);
  Player::SetIsCanMove(false);
}

void MainGamePlayData::OnGameLose() {}

void MainGamePlayData::OnGameEnd() {}

// The stored level is left alone, so the same level is played again after a failure.
void MainGamePlayData::OnGameFaild() {
  Player::SetIsCanMove(false);
}

// Lifts the stop that OnGameFaild put on movement.
void MainGamePlayData::OnContinue() {
  Player::SetIsCanMove(true);
}

void MainGamePlayData::OnGUI() {}

}  // namespace game

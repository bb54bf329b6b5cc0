// The result: both result paths, the claim button, the popcorn payout and the continue question.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdFactory.h"
#include "economy/Currency.h"
#include "economy/CurrencySystem.h"
#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/GamePlayController.h"
#include "game/MainGamePlayData.h"
#include "game/StageSectionEnding.h"
#include "game/TrailParticlePool.h"
#include "game/TrailType.h"
#include "game/ViewInjection.h"
#include "game/ui/IMessageBox.h"
#include "game/ui/UI_BlackCover.h"
#include "game/ui/UI_CurrencyBar.h"
#include "game/ui/UI_GetCoinButton.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/ViewElement.h"

namespace game {

namespace {

constexpr const char* kBlackCover = "BlackCover";
// The cover takes 0.3 s to fade in, holds for 0.15 s and takes 0.3 s to fade out, 0.75 s in all.
constexpr float kCoverFade = 0.3f;
constexpr float kCoverHold = 0.15f;

void RequireNotNegative(int value, const char* name) {
  if (value < 0) {
    throw engine::ArgumentOutOfRangeError(std::string(name) + " must be 0 or more, got " +
                                          std::to_string(value));
  }
}

// Called from a tween's completion, possibly after the result routine has ended, so it relies on
// no match state.
void LeaveBlackCover() {
  const std::shared_ptr<vs::OverlayPageChanger> changer =
      vs::ViewControllerBase::OverlayPageChanger();
  changer->SetPage(kBlackCover).SetWaitPreviousPageFinish(true);
  changer->Leave();
}

// The loaded scenes' message box, inactive ones included, or nullptr.
IMessageBox* FindMessageBox() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->scenes().FindComponent<IMessageBox>(true) : nullptr;
}

}  // namespace

void MainGamePlayData::SetCoinPerPopcorn(int coins) {
  RequireNotNegative(coins, "coinPerPopcorn");
  coinPerPopcorn_ = coins;
}

void MainGamePlayData::SetTotalCoinCount(int coins) {
  RequireNotNegative(coins, "totalCoinCount");
  totalCoinCount_ = coins;
}

void MainGamePlayData::SetMaxShootCoin(int coins) {
  RequireNotNegative(coins, "maxShootCoin");
  maxShootCoin_ = coins;
}

// Picks one path by the controller's failed state and ends when that path has ended.
engine::Enumerator MainGamePlayData::GameResult() {
  const fw::GamePlayController* match = gamePlayController();
  if (match == nullptr) throw engine::NullReferenceError("GameResult: no gameplay controller");
  if (match->isFailed()) {
    co_yield LoseResult();
  } else {
    co_yield WinResult();
  }
}

// The fail show starts its tweens and returns, so the page opens while the show is still moving.
// ResultComplete sets the flag that lets this go on to the interstitial.
engine::Enumerator MainGamePlayData::LoseResult() {
  EndingFailShow();
  co_yield WaitFor(ChangePage("Result_Lose"));
  if (Quitting()) co_return;
  co_yield WaitUntilSet(resultEnd);
  if (Quitting()) co_return;
  co_yield ShowInterstitial();
}

// Each wait also ends early when the match is quit, hence the test after each one: without it the
// next step would open pages or pay out coins during the quit. The route is show, result page,
// claim click, payout, black cover, then the interstitial once ResultComplete has been called.
engine::Enumerator MainGamePlayData::WinResult() {
  co_yield EndingShow();
  if (Quitting()) co_return;
  co_yield WaitFor(ChangePage("Result_Win"));
  if (Quitting()) co_return;
  // Counted after the show, since the total depends on the finish's popcorn list at this moment.
  ShowTotalCoins();
  co_yield WaitUntilSet(isWinButtonClicked);
  if (Quitting()) co_return;
  co_yield ConvertPopcorn();
  if (Quitting()) co_return;
  co_yield Sleep(0.35f);
  if (Quitting()) co_return;
  co_yield FadeBlackCover();
  if (Quitting()) co_return;
  co_yield WaitUntilSet(resultEnd);
  if (Quitting()) co_return;
  co_yield ShowInterstitial();
}

void MainGamePlayData::ShowTotalCoins() {
  // Multiplied in 64 bits so that the cap is applied to the true product: 12 popcorn at 3 coins
  // give 36, while 800 million at 3 would give 2.4 billion and are held at 2147483647. Nothing is
  // credited here; PopcornToCoin does that piece by piece.
  const std::int64_t total =
      static_cast<std::int64_t>(Ending().popcornList.size()) * coinPerPopcorn_;
  SetTotalCoinCount(
      static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max())));
  RequireInjected<UI_GetCoinButton>(Views(), "claim button").SetCoinValue(totalCoinCount_);
}

engine::Enumerator MainGamePlayData::ConvertPopcorn() {
  // The list is read afresh each time: the finish may go while this runs.
  for (std::size_t k = 0; currentEndSection && k < currentEndSection->popcornList.size(); ++k) {
    // A popcorn already destroyed pays nothing, but its pause below still passes.
    if (engine::SceneObject* popcorn = currentEndSection->popcornList[k].get()) {
      PopcornToCoin(popcorn->transform());
    }
    // The payout speeds up: the pause is 0.1 s after the first popcorn, 0.05 s after the sixth,
    // and 0.001 s from the eleventh on. Sleep takes at least one frame, so the late ones go at
    // about one per frame.
    co_yield Sleep(std::clamp(0.1f - 0.01f * static_cast<float>(k), 0.001f, 1.0f));
    if (Quitting()) co_return;
  }
}

// Waits for the fade to black only. The hold, the fade back and the leaving of the overlay run on
// from the tween callbacks, so the caller continues while the screen is covered.
engine::Enumerator MainGamePlayData::FadeBlackCover() {
  // Held as a Ref: the cover may go during the frame waited below.
  const engine::Ref<engine::Image> image =
      RequireInjected<UI_BlackCover>(Views(), "black cover").blackCover;
  if (!image) throw engine::NullReferenceError("the black cover has no image");
  RequirePage(kBlackCover);
  const std::shared_ptr<vs::OverlayPageChanger> changer =
      vs::ViewControllerBase::OverlayPageChanger();
  changer->SetPage(kBlackCover).SetReplayWhileSamePage(true);
  changer->Show();
  co_yield nullptr;
  if (!image) co_return;
  // The callbacks hold the image by Ref and not this object, so they can run after the routine has
  // ended. A quit ends the wait below without stopping the tween, and the cover still fades back
  // and leaves.
  const engine::Tween fade =
      engine::Tweens::Fade(*image, 1.0f, kCoverFade).From(0.0f).OnComplete([image] {
        if (!image) return;
        engine::Tweens::Fade(*image, 0.0f, kCoverFade).SetDelay(kCoverHold).OnComplete([] {
          LeaveBlackCover();
        });
      });
  while (fade.IsActive() && !Quitting()) co_yield nullptr;
}

// The ad's handle is waited for like a page change, so quitting the match ends this wait too.
engine::Enumerator MainGamePlayData::ShowInterstitial() {
  co_yield WaitFor(ad::AdFactory::Instance().ShowInterstitialAds({}, ""));
}

// A failed match has no claim to make, so the call is then ignored.
void MainGamePlayData::OnResultButtonClick() {
  const fw::GamePlayController* match = gamePlayController();
  if (match == nullptr || match->isFailed()) return;
  // Set before the view calls, so WinResult can go on to the payout even if one of them raises an
  // error.
  isWinButtonClicked = true;
  auto& claim = RequireInjected<UI_GetCoinButton>(Views(), "claim button");
  // The button's view element is optional; without one the page change below still takes place.
  if (auto* element = claim.GetComponent<vs::ViewElement>()) element->OnLeave(true, false);
  ChangePage("Result_WinClick");
}

// Releases the wait on resultEnd in either result path, after which the interstitial is shown.
void MainGamePlayData::ResultComplete() {
  resultEnd = true;
  engine::Application::RequestFreeMemory();
}

void MainGamePlayData::PopcornToCoin(engine::Transform& popcorn) {
  // Checked before anything else, so without a currency system no coin flies and the popcorn stays
  // visible.
  if (!CurrencySystem) throw engine::NullReferenceError("PopcornToCoin: no currency system");
  CurrencySystem->AddCurrency(eco::Currency::Type::Coin, coinPerPopcorn_, "");
  ShootCoinsFrom(popcorn);
  // A missing effect is logged like a missing counter: the payout of the rest goes on.
  if (engine::ParticleEffect* pop = Ending().vfxCoinPop.get()) {
    pop->transform().SetPosition(popcorn.position());
    pop->Play();
  } else {
    engine::Log::Error("PopcornToCoin: the finish has no vfxCoinPop");
  }
  // Hidden and not destroyed: the popcorn list keeps its entries, so the index in ConvertPopcorn
  // stays right.
  popcorn.sceneObject().SetActive(false);
}

// The lookups and the flight share one try block, so a missing counter, a missing camera, a screen
// point that is not finite and a pool error all end in the same log line.
void MainGamePlayData::ShootCoinsFrom(const engine::Transform& popcorn) {
  try {
    auto& bar = RequireInjected<UI_CurrencyBar>(Views(), "coin counter");
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) throw engine::NullReferenceError("there is no main camera");
    const engine::Vector3 screen = camera->WorldToScreenPoint(popcorn.position());
    // The depth of the screen point is dropped; ShootCoin spawns its coins at z = 0.
    ShootCoin({screen.x, screen.y}, bar.transform(), coinPerPopcorn_);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("PopcornToCoin: the coins cannot fly, ") + error.what());
  }
}

void MainGamePlayData::ShootCoin(engine::Vector2 screenPoint, engine::Transform& target,
                                 int amount) {
  if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
    throw engine::ArgumentOutOfRangeError("ShootCoin: the screen point must be finite");
  }
  // With the default cap of 100, an amount of 3 sends 3 coins and an amount of 250 sends 100. A
  // cap of 0 turns the flight off.
  const int count = std::min(amount, maxShootCoin_);
  if (count <= 0) return;
  TrailParticlePool& pool = TrailParticlePool::Instance();
  const engine::Vector3 spawn{screenPoint.x, screenPoint.y, 0.0f};
  // Read once before the loop, so the coins of one call share a destination even if the counter
  // moves later.
  const engine::Vector3 destination = target.position();
  engine::Transform* parent = target.parent();
  for (int i = 0; i < count; ++i) {
    pool.SpawnTrail(TrailType::Coin, spawn, destination, nullptr, parent);
  }
}

engine::Enumerator MainGamePlayData::OnContinueFlow(fw::IReturn<bool>& result) {
  // The answer is static and outlives a match; an old one would end the wait below at once.
  isContinueResult.reset();
  IMessageBox* box = FindMessageBox();
  if (box == nullptr) {
    engine::Log::Error("The continue question needs a message box; answering no");
    isContinueResult = false;
  } else {
    // The interface is cast across to Component so that a Ref can notice the box being destroyed.
    // A box that is not a Component gives an empty Ref, and the wait loop is then skipped.
    const engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(box));
    co_yield WaitFor(AskContinue(*box));
    // A box that goes, or closes, before an answer (or was never shown) counts as no.
    while (!isContinueResult && alive && box->IsShowing()) co_yield nullptr;
    if (!isContinueResult) isContinueResult = false;
  }
  // Each path above has set an answer by now, so the optional can be dereferenced.
  result.Accept(*isContinueResult);
}

// The callbacks capture nothing, since the answer is static, so they stay valid however long the
// box keeps them. Closing the box without a button counts as no.
engine::RoutineHandle MainGamePlayData::AskContinue(IMessageBox& box) {
  std::vector<BtnWrapper> btns;
  btns.push_back({"Yes", [] { isContinueResult = true; }, BtnColor::Success, true});
  btns.push_back({"No", [] { isContinueResult = false; }, BtnColor::Warning, true});
  return box.ShowMessage(
      "Title", "Continue?", std::move(btns), nullptr, BtnLayout::Vertical,
      [] { isContinueResult = false; }, true);
}

}  // namespace game

/*
 * Plays matches from lobby to lobby by tapping what is on screen. The constructor loads the stage
 * and the match scene and records finished pages; Start adds the currency system and counts ads.
 * Race then taps play and steers from inside the predicate that RunUntil checks, and PlayMatch
 * follows with the result button and the wait for the next lobby. Waits that run out of time
 * return false, while absent objects throw.
 */
#include "tests/game/support/MatchWorld.h"

#include "ads/AdFactory.h"
#include "economy/CurrencySystem.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/GamePlayController.h"
#include "game/Player.h"
#include "game/ui/UI_CharacterToggleGroup.h"

MatchWorld::MatchWorld() {
  Load("stage");
  LoadMatchScene(*this);
  // Subscribed after the scene is loaded, because the view controller comes with it.
  views().OnViewPageChangeEnd.Add(
      [this](vs::ViewControllerBase&, const vs::ViewPageEventArgs& args) {
        if (args.currentViewPage != nullptr) pages.push_back(args.currentViewPage->name);
      });
}

void MatchWorld::LoadMatchScene(GameWorld& world) {
  world.Load("match");
  world.world.scenes().LoadScene(kSceneName);
  world.Frames(2);  // the view controller builds its page tables on its first frame
}

fw::ApplicationController& MatchWorld::Start(
    const std::function<void(fw::ApplicationController&)>& setup,
    const std::string& gamePlayDataName) {
  fw::ApplicationController& started = GameWorld::Start(
      [&](fw::ApplicationController& controller) {
        auto* currencies =
            dynamic_cast<fw::AssetLifeCycle*>(world.assets().Find("Match/CurrencySystem"));
        // The cast yields null for an absent asset as well as for one of another type, so both end
        // here.
        if (currencies == nullptr) throw engine::InvalidOperationError("no Match/CurrencySystem");
        controller.assetLifeCycleTemplates.emplace_back(currencies);
        // The caller's setup runs last and sees the currency system already in the list.
        if (setup) setup(controller);
      },
      gamePlayDataName);
  ad::AdFactory::Instance().OnAdResult.Add(
      [this](ad::AdFactory::AdType type, ad::AdFactory::RewardResult, const std::string&) {
        // The result value is not looked at, so an interstitial counts however it ended; other ad
        // types are left out.
        if (type == ad::AdFactory::AdType::Interstitial) ++interstitials;
      });
  ad::AdFactory::Instance().OnBeforeAdShow.Add([this] { ++adsShown; });
  return started;
}

int MatchWorld::coins() {
  const game::MainGamePlayData& match = data();
  if (!match.CurrencySystem) return 0;
  const auto coin = match.CurrencySystem->GetCurrency(eco::Currency::Type::Coin);
  return coin ? coin->amount() : 0;
}

vs::ViewController& MatchWorld::views() const {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) throw engine::InvalidOperationError("no view controller");
  return *views;
}

std::string MatchWorld::page() const {
  return views().currentViewPage->name;
}

bool MatchWorld::RunUntilPage(std::string_view name, double maxSeconds) {
  // The name alone is not enough, since a play press is refused while a page change still runs.
  return RunUntil([&] { return page() == name && !views().IsPageTransition(); }, maxSeconds);
}

void MatchWorld::Tap(std::string_view name) {
  input.TapObject(name);
  Frames(2);
}

void MatchWorld::TapToggle(game::CharacterType type) {
  auto* group = views().GetInjectionInstance<game::UI_CharacterToggleGroup>();
  if (group == nullptr) throw engine::InvalidOperationError("no character toggles");
  const auto index = static_cast<std::size_t>(type);
  // The type's numeric value is the index, so a type beyond the record and an empty entry are both
  // turned away.
  if (index >= group->toggleMappingRecord.size() || !group->toggleMappingRecord[index]) {
    throw engine::InvalidOperationError("no toggle for that character");
  }
  input.TapObject(group->toggleMappingRecord[index]->sceneObject().name());
  // Runs no frames itself, because SteerFrame calls it from inside RunUntil. A tap at frame 100
  // sets 102, so steering skips frame 101 and may tap again at 102.
  tapDoneFrame_ = world.clock().frameCount() + 2;
}

void MatchWorld::SteerFrame(Steer steer) {
  game::Player* runner = data().player.get();
  if (steer == Steer::None || runner == nullptr || !game::Player::isCanMove) return;
  if (world.clock().frameCount() < tapDoneFrame_) return;
  // The section under the runner decides, unless a transition zone names the next one. Empty
  // stands for no demand, and a runner that already has the wanted character is not tapped.
  game::CharacterType wanted = runner->currentStageCharacterType;
  if (runner->isInTransitionZone && runner->transitionZonneType != game::CharacterType::Empty) {
    wanted = runner->transitionZonneType;
  }
  if (wanted != game::CharacterType::Empty && wanted != runner->characterType) TapToggle(wanted);
}

bool MatchWorld::Race(Steer steer, double maxSeconds, const std::function<void()>& everyFrame) {
  if (!RunUntilPage("Welcome_P1")) return false;
  Tap("PlayButton");
  return RunUntil(
      [&] {
        // Checked first, so neither steering nor the callback runs once the match has its result.
        if (match().isInResult()) return true;
        SteerFrame(steer);
        if (everyFrame) everyFrame();
        return false;
      },
      maxSeconds);
}

bool MatchWorld::RunUntilNextLobby(double maxSeconds) {
  return RunUntil(
      [&] {
        // The page alone would not do: just after play is pressed, "Welcome_P1" can still be
        // current while the match has begun.
        return !controller().isInGame() && page() == "Welcome_P1" && !views().IsPageTransition();
      },
      maxSeconds);
}

bool MatchWorld::PlayMatch(Steer steer, double maxSeconds) {
  if (!Race(steer, maxSeconds)) return false;
  // Read while the match is in its result; it decides which page to wait for and which button to
  // tap.
  const bool won = !match().isFailed();
  if (!RunUntilPage(won ? "Result_Win" : "Result_Lose", 20.0)) return false;
  Tap(won ? "ClaimButton" : "LoseButton");
  // The limit applies anew to this wait. With the default 120 s, the waits can add up to 10 + 120
  // + 20 + 120 = 270 s of game time.
  return RunUntilNextLobby(maxSeconds);
}

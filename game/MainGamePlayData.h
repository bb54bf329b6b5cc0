#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/AssetGamePlayData.h"
#include "game/CharacterType.h"

namespace engine {
class Transform;
}

namespace vs {
class ViewController;
}

namespace eco {
class CurrencySystem;
}

namespace game {

class Friend;
class IMessageBox;
class Player;
class Poops;
class StageSection;
class StageSectionEnding;
class UI_ProgressBar;

// The game's match logic, kept in a data asset: the track, the runners and their hopping groups,
// and the match flow from the lobby through the race and the finish shows to the result pages.
class MainGamePlayData : public fw::AssetGamePlayData {
 public:
  static constexpr const char* kCurrentLevelKey = "currentlevel";

  // Stage settings.
  std::vector<engine::Ref<StageSection>> sections;  // one template per CharacterType value
  engine::Ref<engine::SceneObject> endSetion;  // the finish template, a StageSectionEnding root
  int setionCount = 9;                         // at least 1, checked when the stage is generated
  // Finite and above 0; each setter refuses a bad value (ArgumentOutOfRangeError).
  float setionLength() const { return setionLength_; }
  void SetSetionLength(float length);
  // Finite; the player's lane is at 0.
  float aiStageX() const { return aiStageX_; }
  void SetAiStageX(float x);
  // Finite.
  float playerStartZ() const { return playerStartZ_; }
  void SetPlayerStartZ(float z);

  // Match settings and state.
  engine::Ref<Player> playerTemplate;
  engine::Ref<Poops> poopsTemplate;
  engine::Ref<eco::CurrencySystem> CurrencySystem;  // injection point
  engine::Ref<Player> player;
  engine::Ref<Player> aiPlayer;
  engine::Ref<Poops> poops;
  engine::Ref<Poops> aiPoops;
  // Forward positions mapped to progress 0 and 1; both finite (ArgumentOutOfRangeError).
  engine::Vector2 playerRange() const { return playerRange_; }
  void SetPlayerRange(engine::Vector2 range);
  bool resultEnd = false;
  bool isWinButtonClicked = false;
  engine::Curve jumpCurve;  // the height profile of a runner's finish hop
  // The answer to the continue question; none while it is open.
  static inline std::optional<bool> isContinueResult;

  // Payout. Each is 0 or more (ArgumentOutOfRangeError); totalCoinCount is the popcorn count
  // times coinPerPopcorn, held at the largest int rather than wrapped.
  int coinPerPopcorn() const { return coinPerPopcorn_; }
  void SetCoinPerPopcorn(int coins);
  int totalCoinCount() const { return totalCoinCount_; }
  void SetTotalCoinCount(int coins);
  int maxShootCoin() const { return maxShootCoin_; }
  void SetMaxShootCoin(int coins);

  // Run-time lists of the track that GenerateStage built.
  std::vector<engine::Ref<StageSection>> currentSectionList;
  std::vector<engine::Ref<StageSection>> currentAISectionList;
  engine::Ref<StageSectionEnding> currentEndSection;
  std::vector<CharacterType> characterUsePool;

  // Builds both lanes and the finish for the current level; returns the first section's type.
  // Fails before anything is built: InvalidOperationError for a setionCount below 1,
  // ArgumentOutOfRangeError for a track whose finish would not lie at a finite position or for a
  // missing section template, NullReferenceError without endSetion, ArgumentError for an
  // endSetion whose root has no StageSectionEnding.
  CharacterType GenerateStage();
  // Destroys what GenerateStage built, skipping what is already gone.
  void CleanStage();

  // The player's level, stored under "currentlevel": 1 when absent, and a stored level below 1
  // reads as 1. Writing saves the store at once, so a won level survives a crash.
  int CurrentLevel() const;
  void SetCurrentLevel(int level);

  // The player's progress along playerRange, in [0, 1], as the last GamePlay frame saw it.
  float progress() const { return progress_; }

  // The gameplay controller's calls.
  void Init() override;
  void OnEnterLobby() override;
  void OnGameValueReset() override;
  engine::Enumerator OnEnterGame() override;
  engine::Enumerator GamePlay() override;
  void OnLeaveGame() override;
  void OnGameSuccess() override;
  void OnGameLose() override;
  engine::Enumerator GameResult() override;
  void OnGameEnd() override;
  void OnGameFaild() override;
  engine::Enumerator OnContinueFlow(fw::IReturn<bool>& result) override;
  bool IsContinueAvailable() const override { return false; }
  void OnContinue() override;
  void OnGUI() override;

  // The result page's claim button calls both, in this order.
  void OnResultButtonClick();
  void ResultComplete();
  // Pays out one popcorn: credits coinPerPopcorn coins (saved at once), shoots that many coins
  // from where it shows on screen to the coin counter, plays the coin pop where it was and hides
  // it. Coins that cannot fly (no counter, no main camera, no coin particles) and a missing coin
  // pop are logged as an error and the payout goes on: the credit stands whatever the flight does.
  void PopcornToCoin(engine::Transform& popcorn);
  // Flies min(amount, maxShootCoin) coin particles from the screen point to `target`'s current
  // world position, under `target`'s parent; none for an amount of 0 or less.
  // ArgumentOutOfRangeError for a screen point that is not finite, and the pool's errors
  // (ArgumentOutOfRangeError when it has no coin set).
  void ShootCoin(engine::Vector2 screenPoint, engine::Transform& target, int amount);

 private:
  // The pool of types for `level`, drawn from the shared generator.
  void DrawCharacterUsePool(int level);
  CharacterType DrawSectionType(CharacterType previous) const;
  // The template for `type`; ArgumentOutOfRangeError when there is none.
  const StageSection& SectionTemplate(CharacterType type) const;
  void PlaceSections(CharacterType type, float z, bool first);
  // Lobby entry: both runners at the start showing `first`, then their hopping groups.
  void PlaceRunners(CharacterType first);
  void PlaceHoppingGroups();

  // The view system. NullReferenceError without a view controller, InvalidOperationError for
  // a page it does not have.
  static vs::ViewController& Views();
  static void RequirePage(const std::string& page);
  // Starts a full-page change; a change already under way is waited for first.
  static engine::RoutineHandle ChangePage(const std::string& page);
  // Runs until `change` has ended or the match is being quit.
  engine::Enumerator WaitFor(engine::RoutineHandle change) const;
  engine::Enumerator WaitUntilSet(const bool& flag) const;
  // Routine::Sleep that also ends when the match is being quit.
  engine::Enumerator Sleep(float seconds) const;
  // QuitGamePlay was called: the blocks skip what is left of them.
  bool Quitting() const;
  UI_ProgressBar& ProgressBar();

  // The finish shows.
  engine::Enumerator EndingShow();
  void EndingFailShow();
  // The finish hop of `runner` to the finish's playerPos, then "Dance".
  void RunnerHop(Player& runner);
  // Friends to the finish's stand slots, the oldest to the last slot.
  void SendFriendsToStands(const std::vector<engine::Ref<Friend>>& friends);
  void FireFriends(const std::vector<engine::Ref<Friend>>& friends);
  // A landing of a show on `finish`; one left over from a quit match is ignored.
  void FriendFired(const engine::Ref<StageSectionEnding>& finish, int a, int n);
  // Until every fired friend has landed (or is gone) or the show is marked ended.
  bool FiringUnderWay() const;

  // The result paths and their pieces.
  engine::Enumerator LoseResult();
  engine::Enumerator WinResult();
  engine::Enumerator ConvertPopcorn();
  engine::Enumerator FadeBlackCover();
  engine::Enumerator ShowInterstitial();
  // Steps 2 and 3 of a popcorn's payout; an error is logged, never raised.
  void ShootCoinsFrom(const engine::Transform& popcorn);
  void ShowTotalCoins();
  engine::RoutineHandle AskContinue(IMessageBox& box);
  // NullReferenceError without the finish section.
  StageSectionEnding& Ending() const;
  static void FollowNone(const std::vector<engine::Ref<Friend>>& friends);

  float setionLength_ = 40.0f;
  float aiStageX_ = -5.0f;
  float playerStartZ_ = -10.0f;
  engine::Vector2 playerRange_{0.0f, 160.0f};
  float progress_ = 0.0f;
  int coinPerPopcorn_ = 3;
  int totalCoinCount_ = 0;
  int maxShootCoin_ = 100;
  engine::Ref<UI_ProgressBar> progressBar_;
  std::vector<engine::Ref<Friend>> showFriends_;  // the show's friends, kept from the finish
  // The winning show's fire phase: the tweens under way, how many landed, and its end.
  std::vector<engine::Tween> fireTweens_;
  int firedCount_ = 0;
  bool showEnded_ = false;
};

}  // namespace game

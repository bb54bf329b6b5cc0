#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "framework/AssetGamePlayData.h"
#include "game/CharacterType.h"

namespace eco {
class CurrencySystem;
}

namespace game {

class Player;
class Poops;
class StageSection;
class StageSectionEnding;

// The game's match logic, kept in a data asset. This header holds the track and the race: the
// stage settings and lists, the level, the runners and their hopping groups.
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

  float setionLength_ = 40.0f;
  float aiStageX_ = -5.0f;
  float playerStartZ_ = -10.0f;
  engine::Vector2 playerRange_{0.0f, 160.0f};
  float progress_ = 0.0f;
};

}  // namespace game

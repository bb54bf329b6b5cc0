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

// The game's match logic, kept in a data asset. This header holds the track and the race: the
// stage settings and lists, the level, the runners and their hopping groups.
class MainGamePlayData : public fw::AssetGamePlayData {
 public:
  static constexpr const char* kCurrentLevelKey = "currentlevel";

  // Stage settings.
  std::vector<engine::Ref<StageSection>> sections;  // one template per CharacterType value
  engine::Ref<engine::SceneObject> endSetion;       // the finish section template
  int setionCount = 9;
  float setionLength = 40.0f;
  float aiStageX = -5.0f;
  float playerStartZ = -10.0f;

  // Match settings and state.
  engine::Ref<Player> playerTemplate;
  engine::Ref<Poops> poopsTemplate;
  engine::Ref<eco::CurrencySystem> CurrencySystem;  // injection point
  engine::Ref<Player> player;
  engine::Ref<Player> aiPlayer;
  engine::Ref<Poops> poops;
  engine::Ref<Poops> aiPoops;
  engine::Vector2 playerRange{0.0f, 160.0f};
  bool resultEnd = false;
  bool isWinButtonClicked = false;

  // Run-time lists of the track that GenerateStage built.
  std::vector<engine::Ref<StageSection>> currentSectionList;
  std::vector<engine::Ref<StageSection>> currentAISectionList;
  engine::Ref<engine::SceneObject> currentEndSection;
  std::vector<CharacterType> characterUsePool;

  // Builds both lanes and the finish for the current level; returns the first section's type.
  CharacterType GenerateStage();
  void CleanStage();

  // The player's level, stored under "currentlevel"; 1 when absent. Writing saves the store.
  int CurrentLevel() const;
  void SetCurrentLevel(int level);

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
};

}  // namespace game

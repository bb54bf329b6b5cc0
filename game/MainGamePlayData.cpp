/*
 * Keeps the track settings within their valid ranges, reads and saves the player's level, and
 * builds and removes the two-lane track. GenerateStage draws a small pool of section types for the
 * level, confirms that each pooled type has a template, then places matching sections on both
 * lanes and the finish behind them. The copies are held in currentSectionList,
 * currentAISectionList and currentEndSection, which CleanStage reads to destroy them.
 * GenerateStage appends to the two lists without emptying them, so a standing track has to be
 * cleaned first.
 */
#include "game/MainGamePlayData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Destroy.h"
#include "game/StageSection.h"
#include "game/StageSectionEnding.h"

namespace game {

namespace {

// Where the first sections start; fixed, it does not follow playerStartZ.
constexpr float kTrackStartZ = -10.0f;

void RequireFinite(float value, const char* name) {
  if (!std::isfinite(value)) {
    throw engine::ArgumentOutOfRangeError(std::string(name) + " must be finite, got " +
                                          std::to_string(value));
  }
}

// An entry whose section is already gone is skipped. Clearing the list matters as much as the
// destruction, because PlaceSections appends to it.
void DestroySections(std::vector<engine::Ref<StageSection>>& list) {
  for (const engine::Ref<StageSection>& section : list) {
    if (section) engine::Destroy(section->sceneObject());
  }
  list.clear();
}

}  // namespace

void MainGamePlayData::SetSetionLength(float length) {
  RequireFinite(length, "setionLength");
  // A NaN would pass this comparison, so the finiteness check has to come first.
  if (length <= 0.0f) {
    throw engine::ArgumentOutOfRangeError("setionLength must be above 0, got " +
                                          std::to_string(length));
  }
  setionLength_ = length;
}

void MainGamePlayData::SetAiStageX(float x) {
  RequireFinite(x, "aiStageX");
  aiStageX_ = x;
}

void MainGamePlayData::SetPlayerStartZ(float z) {
  RequireFinite(z, "playerStartZ");
  playerStartZ_ = z;
}

void MainGamePlayData::SetPlayerRange(engine::Vector2 range) {
  RequireFinite(range.x, "playerRange.x");
  RequireFinite(range.y, "playerRange.y");
  playerRange_ = range;
}

int MainGamePlayData::CurrentLevel() const {
  return std::max(engine::Prefs::store().GetInt(kCurrentLevelKey, 1), 1);
}

// The level is stored as given; the floor of 1 is applied when CurrentLevel reads it back.
void MainGamePlayData::SetCurrentLevel(int level) {
  engine::PrefsStore& store = engine::Prefs::store();
  store.SetInt(kCurrentLevelKey, level);
  store.Save();
}

CharacterType MainGamePlayData::GenerateStage() {
  // DrawCharacterUsePool stops once the pool is full, so types left from the previous level would
  // keep new ones from being drawn.
  characterUsePool.clear();
  if (setionCount < 1) {
    throw engine::InvalidOperationError("GenerateStage: setionCount must be at least 1, got " +
                                        std::to_string(setionCount));
  }
  // The finish lies farthest along the track: when its place is finite, every section's is.
  const float endZ = setionLength_ * static_cast<float>(setionCount) + kTrackStartZ;
  // With the defaults the finish lies at 40 * 9 - 10 = 350 and the last section at 40 * 8 - 10 =
  // 310.
  if (!std::isfinite(endZ)) {
    throw engine::ArgumentOutOfRangeError(
        "GenerateStage: a track of " + std::to_string(setionCount) + " sections of length " +
        std::to_string(setionLength_) + " reaches past the largest position");
  }
  DrawCharacterUsePool(CurrentLevel());
  // Every template the pool can ask for, before the first copy: a failure builds nothing.
  for (CharacterType type : characterUsePool) SectionTemplate(type);
  if (!endSetion) throw engine::NullReferenceError("GenerateStage: endSetion is not set");
  const auto* ending = endSetion->GetComponent<StageSectionEnding>();
  if (!ending) {
    throw engine::ArgumentError("GenerateStage: endSetion '" + endSetion->name() +
                                "' has no StageSectionEnding on its root");
  }

  CharacterType first = CharacterType::Empty;
  // DrawSectionType excludes the previous type, so starting from Empty means the first section is
  // never Empty.
  CharacterType previous = CharacterType::Empty;
  for (int i = 0; i < setionCount; ++i) {
    const CharacterType type = DrawSectionType(previous);
    if (i == 0) first = type;
    PlaceSections(type, setionLength_ * static_cast<float>(i) + kTrackStartZ, i == 0);
    previous = type;
  }
  // The finish stands midway between the lanes: with the AI lane at -5 its x is -2.5.
  const engine::Vector3 endPosition{aiStageX_ * 0.5f, 0.0f, endZ};
  currentEndSection =
      &engine::SceneObject::Instantiate(*ending, endPosition, engine::Quaternion::identity());
  // A friend at most per transition zone, and the first section has none.
  if (currentEndSection) currentEndSection->PreparePopcorn(setionCount - 1);
  return first;
}

// Level 1 draws two types from 1 to 2, levels 2 to 5 draw three from 1 to 3, and from level 6 on
// three are drawn from 0 to 3. The range must hold at least as many values as the pool needs, or
// the loop would not end. The upper bound of Range is exclusive, hence the + 1.
void MainGamePlayData::DrawCharacterUsePool(int level) {
  const int min = level <= 5 ? 1 : 0;
  const std::size_t count = level <= 1 ? 2 : 3;
  while (characterUsePool.size() < count) {
    const auto type =
        static_cast<CharacterType>(engine::Random::Range(min, static_cast<int>(count) + 1));
    // A type already in the pool is drawn again, so the entries stay distinct.
    if (std::find(characterUsePool.begin(), characterUsePool.end(), type) ==
        characterUsePool.end()) {
      characterUsePool.push_back(type);
    }
  }
}

// Draws until the type differs from the previous one, so neighbouring sections differ. This needs
// at least two distinct types in the pool; with a single one the loop could spin forever.
CharacterType MainGamePlayData::DrawSectionType(CharacterType previous) const {
  const int size = static_cast<int>(characterUsePool.size());
  CharacterType type = previous;
  while (type == previous) type = characterUsePool[engine::Random::Range(0, size)];
  return type;
}

const StageSection& MainGamePlayData::SectionTemplate(CharacterType type) const {
  const auto index = static_cast<std::size_t>(type);
  // A negative enum value turns into a huge index in the cast and fails the same bounds test.
  if (index >= sections.size() || !sections[index]) {
    throw engine::ArgumentOutOfRangeError("GenerateStage: sections holds no template for index " +
                                          std::to_string(index));
  }
  return *sections[index];
}

// Both lanes get a copy of the same template at the same z, so the two runners face the same
// sequence.
void MainGamePlayData::PlaceSections(CharacterType type, float z, bool first) {
  const StageSection& original = SectionTemplate(type);
  const engine::Quaternion none = engine::Quaternion::identity();
  StageSection& player = engine::SceneObject::Instantiate(original, {0.0f, 0.0f, z}, none);
  currentSectionList.emplace_back(player);
  StageSection& ai = engine::SceneObject::Instantiate(original, {aiStageX_, 0.0f, z}, none);
  currentAISectionList.emplace_back(ai);
  if (!first) return;
  // The zone is switched off on the two copies and not on the template, so later sections of the
  // same type keep theirs.
  for (StageSection* section : {&player, &ai}) {
    if (section->perfectZone) section->perfectZone->SetActive(false);
  }
}

void MainGamePlayData::CleanStage() {
  DestroySections(currentSectionList);
  DestroySections(currentAISectionList);
  if (currentEndSection) engine::Destroy(currentEndSection->sceneObject());
}

}  // namespace game

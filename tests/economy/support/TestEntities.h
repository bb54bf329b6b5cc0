#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Entity classes for the mapper's tests, registered by RegisterEconomyTestTypes.
namespace tests_economy {

enum class Mode { Easy = 0, Hard = 1 };
enum class Badge { None = 0, Gold = 1, Fast = 2 };  // flags

// Every supported member type, no id: stored under "__single".
struct Profile {
  std::string name;
  bool music = false;
  std::int32_t level = 5;
  float volume = 0.0f;
  engine::DateTime seen;
  engine::Vector2 spot;
  engine::Vector3 pose;
  std::vector<std::int32_t> scores{7};
  std::vector<std::string> tags;
  Mode mode = Mode::Easy;
  Badge badges = Badge::None;
  std::string note;         // not persisted
  std::int32_t secret = 0;  // marked but private: not persisted
  // A marked property: persisted after every marked field.
  std::int32_t stars() const { return stars_; }
  void SetStars(std::int32_t value) { stars_ = value; }

 private:
  std::int32_t stars_ = 0;
};

// A persisted entity with an id field, and one derived from it.
struct Slot {
  std::string slotId;
  std::int32_t coins = 0;
};
struct BonusSlot : Slot {
  std::int32_t bonus = 0;
};

struct TwoIds {
  std::string first;
  std::string second;
  std::int32_t value = 0;
};

// Carries a name mark.
struct Renamed {
  std::int32_t value = 0;
};

struct NothingPersisted {
  std::int32_t value = 0;
};

struct Unsupported {
  std::int32_t before = 0;
  double ratio = 0.0;
  std::vector<bool> switches;
};

// Two classes with the same simple name.
namespace a {
struct Score {
  std::int32_t value = 0;
};
}  // namespace a
namespace b {
struct Score {
  std::int32_t value = 0;
};
}  // namespace b

}  // namespace tests_economy

// The engine's, utility's, framework's, view system's, economy's and these test types, once.
void RegisterEconomyTestTypes();

/*
 * Defines the sample types that the content tests describe in JSON and registers them under the
 * names the JSON uses. Racer and RaceSettings cover the kinds of value a plan can hold, such as
 * numbers, an enum, structs, lists and references. Governor and Hooked carry static counters
 * through which tests observe lifetimes and hook calls. RegisterContentTypes() has to run on a
 * registry before documents naming these types are compiled with it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The registered types the content suites load.
namespace content_test {

using engine::Ref;
using engine::SceneObject;

enum class Gear { Neutral = 0, Drive = 1 };

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
};

// Pairs a plain value with a reference inside a struct, so lists of Slot test references nested in
// list elements.
struct Slot {
  std::string label;
  Ref<SceneObject> element;
};

class RaceSettings : public engine::DataAsset {
 public:
  std::vector<Slot> slots;
  float gravity = 1.0f;
  std::string title;
  Ref<SceneObject> prefab;
  Ref<RaceSettings> fallback;
};

class Racer : public engine::Component {
 public:
  float speed = 1.0f;
  std::int32_t lives = 0;
  Gear gear = Gear::Neutral;
  Ref<SceneObject> target;
  Ref<Racer> buddy;
  Ref<RaceSettings> settings;
  std::vector<engine::Vector3> waypoints;
  Padding padding;
  engine::Color tint;
};

// Its setter refuses a negative speed, as game code does. Counts the live instances.
class Governor : public engine::Component {
 public:
  Governor() { ++alive; }
  // Copies need counting as well: the destructor decrements for them too, and the implicit copy
  // constructor would leave the count too low.
  Governor(const Governor& other) : engine::Component(other), speed_(other.speed_) { ++alive; }
  ~Governor() override { --alive; }

  float speed() const { return speed_; }
  void SetSpeed(float speed) {
    // Throws before assigning, so a refused value leaves the old speed in place; 0 is accepted.
    if (speed < 0.0f) throw engine::ArgumentOutOfRangeError("speed cannot be negative");
    speed_ = speed;
  }

  // Inline gives the including test files one shared counter. It returns to 0 once each instance
  // is destroyed.
  static inline int alive = 0;

 private:
  float speed_ = 1.0f;
};

// Counts every hook it gets.
class Hooked : public engine::Component {
 public:
  void OnCreated() override { ++hooks; }
  void OnEnabled() override { ++hooks; }
  void OnStart() override { ++hooks; }
  void OnDisabled() override { ++hooks; }
  void OnDestroyed() override { ++hooks; }

  // One total over all instances and hook kinds, and nothing here resets it, so a test should
  // compare against a value it set or read beforehand.
  static inline int hooks = 0;
};

inline void RegisterContentTypes(engine::TypeRegistry& r) {
  // The engine's types go in first, since the classes below name DataAsset and Component as their
  // bases.
  engine::RegisterEngineTypes(r);
  r.BeginModule("VandrelGames");
  // The entry names are what JSON spells, so "gear": "Drive" becomes Gear::Drive.
  r.Enum<Gear>("VandrelGames.Gear").Entry("Neutral", Gear::Neutral).Entry("Drive", Gear::Drive);
  r.Struct<Padding>("VandrelGames.Padding")
      .Field("left", &Padding::left)
      .Field("right", &Padding::right);
  r.Struct<Slot>("VandrelGames.Slot").Field("label", &Slot::label).Field("element", &Slot::element);
  r.Class<RaceSettings>("VandrelGames.RaceSettings")
      .Base<engine::DataAsset>()
      .Field("slots", &RaceSettings::slots)
      .Field("gravity", &RaceSettings::gravity)
      .Field("title", &RaceSettings::title)
      .Field("prefab", &RaceSettings::prefab)
      .Field("fallback", &RaceSettings::fallback);
  r.Class<Racer>("VandrelGames.Racer")
      .Base<engine::Component>()
      .Field("speed", &Racer::speed)
      .Field("lives", &Racer::lives)
      .Field("gear", &Racer::gear)
      .Field("target", &Racer::target)
      .Field("buddy", &Racer::buddy)
      .Field("settings", &Racer::settings)
      .Field("waypoints", &Racer::waypoints)
      .Field("padding", &Racer::padding)
      .Field("tint", &Racer::tint);
  // Registered as a property and not a field, so loaded values pass through SetSpeed() and its
  // range check.
  r.Class<Governor>("VandrelGames.Governor")
      .Base<engine::Component>()
      .Property("speed", &Governor::speed, &Governor::SetSpeed);
  r.Class<Hooked>("VandrelGames.Hooked").Base<engine::Component>();
}

}  // namespace content_test

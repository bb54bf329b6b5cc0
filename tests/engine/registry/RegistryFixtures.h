/*
 * Defines a handful of small types and one function, RegisterTestTypes, that describes them to a
 * TypeRegistry, so tests can find types, convert values and reach members by name. Registered
 * calls that function in its constructor, which gives a fixture deriving from it a filled registry
 * of its own. Tests elsewhere rely on the registration order, the default values and the enum
 * numbers set here, so changing one of them can break expectations in those files.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"

// Small registered types shared by the registry's tests.
namespace registry_test {

struct Tag : engine::Mark {};
struct Order : engine::Mark {
  explicit Order(int value) : order(value) {}
  int order;
};
// Inherits Order's constructor, so SpecialOrder(9) stores 9 in the inherited order field.
struct SpecialOrder : Order {
  using Order::Order;
};

// The numbers are not positions: Sport is the fourth entry but has the value 5, and Reverse is
// negative.
enum class Gear { Reverse = -1, Neutral = 0, Drive = 1, Sport = 5 };
// One bit per side, so values combine with or: Left and Right together are 3. The 8-bit base type
// ends at 255, which is why a conversion from 300 is refused.
enum class Sides : std::uint8_t { None = 0, Left = 1, Right = 2, Top = 4 };

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
};

class IWheels {
 public:
  virtual ~IWheels() = default;
  virtual int wheels() const = 0;
};

class Vehicle {
 public:
  virtual ~Vehicle() = default;
  int id = 7;
  static inline int built = 0;

 protected:
  std::string badge = "plain";

 private:
  // Lets RegisterTestTypes take the addresses of badge and secret, which would not compile from
  // outside the class otherwise.
  friend void RegisterTestTypes(engine::TypeRegistry& registry);
  int secret = 1;
};

// Vehicle comes first, so the IWheels part of a Car sits at an offset.
class Car : public Vehicle, public IWheels {
 public:
  int wheels() const override { return wheelCount; }

  float speed = 1.5f;
  Gear gear = Gear::Neutral;
  Sides sides = Sides::None;
  std::vector<std::int32_t> laps;
  Padding padding;
  Car* towing = nullptr;
  // The const member removes Car's implicit assignment operator, while copy construction still
  // works.
  const std::int32_t serial = 42;
  int wheelCount = 4;

  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  double doubled() const { return speed * 2.0; }
  void SetCode(std::int64_t code) { code_ = code; }
  std::int64_t code() const { return code_; }

  float Add(float a, std::int32_t b) const { return a + static_cast<float>(b); }
  void Shift(Gear to) { gear = to; }
  float Width(const Padding& extra) const {
    return padding.left + padding.right + extra.left + extra.right;
  }
  // Stores the bare address, so the other car must outlive any use of towing. The result is the
  // other car's id, 7 unless changed.
  int Tow(Car& other) {
    towing = &other;
    return other.id;
  }
  static std::int32_t Twice(std::int32_t value) { return value * 2; }

 private:
  std::string label_ = "car";
  std::int64_t code_ = 0;
};

// A plain class without a parameterless constructor.
class Trailer {
 public:
  // Declaring this constructor suppresses the implicit default one, which leaves the registry
  // without a way to make a Trailer.
  explicit Trailer(int axles) : axles_(axles) {}
  int axles() const { return axles_; }

 private:
  int axles_;
};

class Motor : public engine::Component {
 public:
  float power = 10.0f;
  engine::Ref<Motor> partner;
  engine::Ref<engine::Component> anything;
};

class AbstractPart : public engine::Component {
 public:
  virtual void Fit() = 0;
};

inline void RegisterTestTypes(engine::TypeRegistry& r) {
  engine::RegisterEngineTypes(r);
  r.BeginModule("VandrelGames");
  r.Class<Tag>("VandrelGames.Tag").Base<engine::Mark>();
  r.Class<Order>("VandrelGames.Order").Base<engine::Mark>().Field("order", &Order::order);
  r.Class<SpecialOrder>("VandrelGames.SpecialOrder").Base<Order>();
  r.Enum<Gear>("VandrelGames.Gear")
      .Entry("Reverse", Gear::Reverse)
      .Entry("Neutral", Gear::Neutral)
      .Entry("Drive", Gear::Drive)
      .Entry("Sport", Gear::Sport);
  r.Enum<Sides>("VandrelGames.Sides")
      .Flags()
      .Entry("None", Sides::None)
      .Entry("Left", Sides::Left)
      .Entry("Right", Sides::Right)
      .Entry("Top", Sides::Top);
  r.Struct<Padding>("VandrelGames.Padding")
      .Field("left", &Padding::left)
      .Field("right", &Padding::right);
  r.Interface<IWheels>("VandrelGames.IWheels").Method("wheels", &IWheels::wheels);
  // Marks and access calls apply to the member named just before them: Tag goes to id, Protected
  // to badge, Private and SpecialOrder(9) to secret. Moving a line therefore changes which member
  // it describes.
  r.Class<Vehicle>("VandrelGames.Vehicle")
      .ClassMark(Order(3))
      .Field("id", &Vehicle::id)
      .Mark(Tag())
      .StaticField("built", &Vehicle::built)
      .Field("badge", &Vehicle::badge)
      .Protected()
      .Field("secret", &Vehicle::secret)
      .Private()
      .Mark(SpecialOrder(9));
  // doubled is registered with a getter alone and code with a setter alone, although Car also has
  // a code() getter.
  r.Class<Car>("VandrelGames.Car")
      .Base<Vehicle>()
      .Implements<IWheels>()
      .Field("speed", &Car::speed)
      .Mark(Order(1))
      .Field("gear", &Car::gear)
      .Field("sides", &Car::sides)
      .Field("laps", &Car::laps)
      .Field("padding", &Car::padding)
      .Field("towing", &Car::towing)
      .Field("serial", &Car::serial)
      .Field("wheelCount", &Car::wheelCount)
      .Property("label", &Car::label, &Car::SetLabel)
      .Property("doubled", &Car::doubled)
      .WriteOnlyProperty("code", &Car::SetCode)
      .Method("Add", &Car::Add)
      .Method("Shift", &Car::Shift)
      .Method("Width", &Car::Width)
      .Method("Tow", &Car::Tow)
      .StaticMethod("Twice", &Car::Twice);
  r.Class<Trailer>("VandrelGames.Trailer").Property("axles", &Trailer::axles);
  r.Class<Motor>("VandrelGames.Motor")
      .Base<engine::Component>()
      .Field("power", &Motor::power)
      .Field("partner", &Motor::partner)
      .Field("anything", &Motor::anything);
  r.Class<AbstractPart>("VandrelGames.AbstractPart").Base<engine::Component>();
}

// A fresh registry with the test types, per test.
struct Registered {
  // The registry is declared below but is already constructed here, since members are initialised
  // before the constructor's body runs.
  Registered() { RegisterTestTypes(registry); }
  engine::TypeRegistry registry;
};

}  // namespace registry_test

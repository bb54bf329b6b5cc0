/*
 * Pins down which values TypeRegistry converts, what comes out and how a refusal is worded. Two
 * tables pair a source value with a target type's name and the expected text; the later tests
 * cover lists, pointers and object references, where ValueAs converts and hands back a plain C++
 * value. A number that does not fit its target is refused instead of being cut off, whereas a
 * Vector3 may lose its z when it becomes a Vector2. Messages are compared in full, so rewording
 * one in the registry means changing it here.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Errors.h"
#include "engine/registry/ValueConversion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/registry/RegistryFixtures.h"

namespace registry_test {
namespace {

using engine::Value;

class ValueConversionTest : public ::testing::Test, public Registered {
 protected:
  // Gives null for a name that is not registered, so table rows must spell names in full, module
  // included.
  const engine::TypeInfo* Named(const char* name) const { return registry.Find(name); }
};

TEST_F(ValueConversionTest, ConvertsBetweenValueTypes) {
  struct Case {
    Value from;
    const char* to;
    std::string expected;
  };
  // The expected text is what ToString gives for the result. 2147483647.0 is the largest int32 and
  // still passes; 5 becomes Sport by its value, not its position; " Left , Right" loses its stray
  // spaces. A string prints with quotes, hence the escaped ones around Drive.
  const std::array cases{
      Case{Value::Of(3), "float", "3"},
      Case{Value::Of(2.5), "float", "2.5"},
      Case{Value::Of(4.0), "int32", "4"},
      Case{Value::Of(std::int64_t{-7}), "int32", "-7"},
      Case{Value::Of(2147483647.0), "int32", "2147483647"},
      Case{Value::Of(3e10), "int64", "30000000000"},
      Case{Value::Of(engine::Vector2(1, 2)), "Engine.Vector3", "(1, 2, 0)"},
      Case{Value::Of(engine::Vector3(1, 2, 3)), "Engine.Vector2", "(1, 2)"},
      Case{Value::Of("Reverse"), "VandrelGames.Gear", "Reverse"},
      Case{Value::Of(5), "VandrelGames.Gear", "Sport"},
      Case{Value::Of(" Left , Right"), "VandrelGames.Sides", "Left, Right"},
      Case{Value::FromEnum(registry.Find<Gear>(), 1), "int32", "1"},
      Case{Value::FromEnum(registry.Find<Gear>(), 1), "string", "\"Drive\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " to " + c.to);
    const Value converted = registry.Convert(c.from, Named(c.to));
    // The text alone cannot tell the types apart: 3 prints the same as an int32 and as a float.
    EXPECT_EQ(converted.type(), Named(c.to));
    EXPECT_EQ(converted.ToString(), c.expected);
  }
}

TEST_F(ValueConversionTest, RefusesWithAReason) {
  struct Case {
    Value from;
    const char* to;
    std::string message;
  };
  // 2147483648.0 is one past the largest int32, next to the value accepted above, and 300 is past
  // the 255 that Sides can hold. Text is not parsed into numbers, bool and int32 do not mix, and
  // one enum does not turn into another even though both have numbers. For "Left|Up" the message
  // quotes just the part that failed.
  const std::array cases{
      Case{Value::Of(3e10), "int32", "3e+10 is out of range for int32"},
      Case{Value::Of(2147483648.0), "int32", "2147483648 is out of range for int32"},
      Case{Value::Of(1e300), "float", "1e+300 is out of range for float"},
      Case{Value::Of(300), "VandrelGames.Sides", "300 is out of range for VandrelGames.Sides"},
      Case{Value::Of(0.5), "int64", "0.5 is not a whole number, so it is no int64"},
      Case{Value::Of(true), "int32", "cannot convert true (bool) to int32"},
      Case{Value::Of("7"), "int32", "cannot convert \"7\" (string) to int32"},
      Case{Value::Of(1), "bool", "cannot convert 1 (int32) to bool"},
      Case{Value::Of("Up"), "VandrelGames.Gear", "\"Up\" is not a value of VandrelGames.Gear"},
      Case{Value::Of("Left|Up"), "VandrelGames.Sides",
           "\"Up\" is not a value of VandrelGames.Sides"},
      Case{Value::FromEnum(registry.Find<Gear>(), 1), "VandrelGames.Sides",
           "cannot convert Drive (VandrelGames.Gear) to VandrelGames.Sides"},
      Case{Value(), "float", "cannot convert none to float"},
      Case{Value::Of(1), "VandrelGames.Padding",
           "cannot convert 1 (int32) to VandrelGames.Padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " to " + c.to);
    // The rows are caught as std::exception and judged by message; the check after the loop pins
    // the exception class for the out of range case.
    try {
      registry.Convert(c.from, Named(c.to));
      ADD_FAILURE() << "converted";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(registry.Convert(Value::Of(3e10), Named("int32")), engine::ArgumentOutOfRangeError);
}

TEST_F(ValueConversionTest, ListsConvertItemByItemAndNameTheItem) {
  const engine::TypeInfo* floats = registry.ListOf(Named("float"));
  const Value ints = Value::FromList(registry.ListOf(Named("int32")), {Value::Of(1), Value::Of(2)});
  const Value converted = registry.Convert(ints, floats);
  ASSERT_EQ(converted.AsList().size(), 2u);
  EXPECT_EQ(converted.AsList()[1].type(), Named("float"));
  // Goes from a list of int32 to a vector of float in one call, converting the items on the way.
  EXPECT_EQ(registry.ValueAs<std::vector<float>>(ints), (std::vector<float>{1.0f, 2.0f}));

  // Item 0 converts, and 5e10 fits a float but not an int32, so item 1 fails. The list puts the
  // index, counted from zero, before the item's own message and keeps its exception class.
  const Value mixed = Value::FromList(floats, {Value::Of(1.0), Value::Of(5e10)});
  try {
    registry.Convert(mixed, registry.ListOf(Named("int32")));
    ADD_FAILURE() << "converted";
  } catch (const engine::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "item 1: 5e+10 is out of range for int32");
  }
}

TEST_F(ValueConversionTest, PointersConvertToTheirBasesAndChecksDownwards) {
  Car car;
  // Differs from the default of 4, so wheels() giving 3 below shows that the call reached this
  // very car.
  car.wheelCount = 3;
  const Value asCar = registry.MakeValue(&car);
  const Value asWheels = registry.Convert(asCar, registry.PointerOf(registry.Find<IWheels>()));
  // Vehicle precedes IWheels in Car, so the interface part has a different address from the car
  // itself. Passing the pointer on unchanged would fail here.
  EXPECT_EQ(registry.ValueAs<IWheels*>(asWheels), static_cast<IWheels*>(&car))
      << "the pointer is adjusted to the interface part";
  EXPECT_EQ(registry.ValueAs<IWheels*>(asWheels)->wheels(), 3);
  EXPECT_EQ(registry.ValueAs<Car*>(asWheels), &car) << "back down, as it is a Car";

  // A real Vehicle and not part of a Car, so the downward conversion that worked for car must be
  // refused.
  Vehicle plain;
  try {
    registry.ValueAs<Car*>(registry.MakeValue(&plain));
    ADD_FAILURE() << "a Vehicle became a Car";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "VandrelGames.Vehicle instance (VandrelGames.Vehicle) is not a VandrelGames.Car");
  }
  // An empty Value becomes a null pointer, whereas the table above shows it refused for a float.
  EXPECT_EQ(registry.ValueAs<Car*>(Value()), nullptr);

  car.padding = {1.0f, 2.0f};
  const auto copy = registry.ValueAs<Padding>(
      registry.MakeValue(car).type() != nullptr ? registry.MakeValue(car.padding) : Value());
  EXPECT_EQ(copy.right, 2.0f);
}

TEST_F(ValueConversionTest, ObjectReferencesConvertUpAndCheckDownwards) {
  engine::SceneObject holder("Holder");
  Motor& motor = holder.AddComponent<Motor>();
  // The reference is typed as Component, so getting a Ref<Motor> back depends on a check of the
  // object itself.
  const Value asComponent = registry.MakeValue(engine::Ref<engine::Component>(&motor));
  EXPECT_EQ(registry.ValueAs<engine::Ref<Motor>>(asComponent).get(), &motor);

  // ObjectValue takes the type from the object it is given, so the value is a reference to
  // Transform and not to a general Component.
  const Value transform = registry.ObjectValue(&holder.transform());
  EXPECT_EQ(transform.type(), registry.RefOf(registry.Find<engine::Transform>()));
  try {
    registry.ValueAs<engine::Ref<Motor>>(transform);
    ADD_FAILURE() << "a Transform became a Motor";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "'Holder' (Engine.Transform) is not a VandrelGames.Motor");
  }

  // The motor becomes its own partner, which is enough to show that a field of type Ref<Motor> can
  // be set by name.
  registry.SetValue(registry.InstanceOf(motor), "partner", registry.ObjectValue(&motor));
  EXPECT_EQ(motor.partner.get(), &motor);
  // For a reference field an empty Value is accepted and means null.
  registry.SetValue(registry.InstanceOf(motor), "anything", Value());
  EXPECT_FALSE(motor.anything);
  EXPECT_EQ(registry.ValueAs<Motor*>(asComponent), &motor) << "a reference as a pointer";
  // A reference to an object cannot become a plain struct.
  EXPECT_THROW(registry.Convert(asComponent, Named("VandrelGames.Padding")), engine::ArgumentError);
}

}  // namespace
}  // namespace registry_test

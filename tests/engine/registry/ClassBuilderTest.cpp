/*
 * Tests the registry that ClassBuilder fills, through which fields, properties, methods, marks and
 * enumerations of C++ types are reached by name. Values travel as Value objects: a set or an
 * invocation converts them to the member's or parameter's type, and a get wraps the result again.
 * An Instance pairs an object with its type and may hold a null object for static members. The
 * fixture takes its registered sample types from Registered, and the tests compare results with
 * the real C++ objects, or check the errors and their exact texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/registry/ClassBuilder.h"
#include "tests/engine/registry/RegistryFixtures.h"

namespace registry_test {
namespace {

using engine::Access;
using engine::Value;

class ClassBuilderTest : public ::testing::Test, public Registered {
 protected:
  // Find gives a pointer that is null for an unregistered type, so this relies on Car being
  // registered by the fixture.
  const engine::TypeInfo& carType() const { return *registry.Find<Car>(); }
  engine::Instance Of(Car& car) const { return registry.InstanceOf(car); }
};

TEST_F(ClassBuilderTest, MembersReadAndWriteByNameWithConversion) {
  Car car;
  const engine::Instance target = Of(car);
  struct Case {
    const char* member;
    Value written;
    std::string readBack;
  };
  const std::array cases{
      Case{"speed", Value::Of(3), "3"},                   // int into a float field
      Case{"gear", Value::Of("Drive"), "Drive"},          // a name into an enum field
      Case{"sides", Value::Of("Left|Top"), "Left, Top"},  // flags by names
      Case{"label", Value::Of("racer"), "\"racer\""},     // property with a setter
      Case{"id", Value::Of(std::int64_t{12}), "12"},      // inherited field, int64 -> int32
      Case{"built", Value::Of(5), "5"},                   // static field
  };
  // Each value is read back by name as text, and the checks after the loop look at the C++ members
  // themselves, so an error made the same way in reading and writing would still show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    registry.SetValue(target, c.member, c.written);
    EXPECT_EQ(registry.GetValue(target, c.member).ToString(), c.readBack);
  }
  EXPECT_EQ(car.speed, 3.0f);
  EXPECT_EQ(car.gear, Gear::Drive);
  // 5 is Left and Top combined, as parsed from "Left|Top".
  EXPECT_EQ(car.sides, static_cast<Sides>(5));
  EXPECT_EQ(car.label(), "racer");
  EXPECT_EQ(car.id, 12);
  EXPECT_EQ(Vehicle::built, 5);
  EXPECT_EQ(registry.GetValue({nullptr, &carType()}, "built").AsInt32(), 5)
      << "a static member needs no instance";
  // The static field outlives this test, so it is set back for the others.
  Vehicle::built = 0;
}

TEST_F(ClassBuilderTest, ReadOnlyAndWriteOnlyMembersRefuseTheOtherWay) {
  Car car;
  const engine::Instance target = Of(car);
  EXPECT_EQ(registry.GetValue(target, "doubled").AsDouble(), 3.0);
  EXPECT_EQ(registry.GetValue(target, "serial").AsInt32(), 42);
  // try and catch stand in for EXPECT_THROW because the message is checked too; ADD_FAILURE covers
  // the case where nothing is thrown.
  for (const char* readOnly : {"doubled", "serial"}) {
    SCOPED_TRACE(readOnly);
    try {
      registry.SetValue(target, readOnly, Value::Of(1));
      ADD_FAILURE() << "set succeeded";
    } catch (const engine::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), "Set method is not defined for this property.");
    }
  }
  registry.SetValue(target, "code", Value::Of(77));
  EXPECT_EQ(car.code(), 77);
  try {
    registry.GetValue(target, "code");
    ADD_FAILURE() << "get succeeded";
  } catch (const engine::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Get method is not defined for this property.");
  }
  EXPECT_THROW(registry.GetValue(target, "missing"), engine::ArgumentError);
  EXPECT_THROW(registry.SetValue(target, "speed", Value::Of("fast")), engine::ArgumentError);
  EXPECT_EQ(car.speed, 1.5f) << "a failed conversion leaves the member alone";
}

TEST_F(ClassBuilderTest, DescribesMembersInDeclarationOrderWithAccessAndDeclaringType) {
  std::vector<std::string> names;
  for (const engine::MemberInfo* member : carType().Members()) names.push_back(member->name());
  const std::vector<std::string> expected{"id",     "built",      "badge", "secret",  "speed",
                                          "gear",   "sides",      "laps",  "padding", "towing",
                                          "serial", "wheelCount", "label", "doubled", "code"};
  EXPECT_EQ(names, expected) << "fields before properties, base class first";
  // Inherited members are not counted: of the 15 names above, four come from the base class and
  // three are properties, which leaves 8.
  EXPECT_EQ(carType().declaredFields().size(), 8u);

  const engine::MemberInfo* secret = carType().FindField("secret");
  ASSERT_NE(secret, nullptr);
  EXPECT_EQ(secret->access(), Access::Private);
  EXPECT_EQ(secret->declaringType(), registry.Find<Vehicle>());
  EXPECT_EQ(carType().FindField("badge")->access(), Access::Protected);
  EXPECT_TRUE(carType().FindField("built")->isStatic());
  EXPECT_TRUE(carType().FindProperty("label")->isProperty());
  EXPECT_EQ(carType().FindField("laps")->valueType(),
            registry.ListOf(registry.Find<std::int32_t>()));
  EXPECT_EQ(carType().FindField("towing")->valueType(), registry.PointerOf(&carType()));
}

TEST_F(ClassBuilderTest, StructAndListMembersTravelAsCopies) {
  Car car;
  car.laps = {3, 4};
  const engine::Instance target = Of(car);
  Value padding = registry.GetValue(target, "padding");
  // Writes into the struct held by the Value, not into the car. The change reaches the car only
  // when the whole struct is set again below.
  registry.SetValue(padding.StructInstance(), "right", Value::Of(2.5));
  EXPECT_EQ(car.padding.right, 0.0f) << "the value is a copy";
  registry.SetValue(target, "padding", padding);
  EXPECT_EQ(car.padding.right, 2.5f);

  Value laps = registry.GetValue(target, "laps");
  ASSERT_EQ(laps.AsList().size(), 2u);
  // The list accepts an int64 for now; its elements are converted to int32 when the list is set on
  // the car.
  laps.AsList().push_back(Value::Of(std::int64_t{9}));
  registry.SetValue(target, "laps", laps);
  EXPECT_EQ(car.laps, (std::vector<std::int32_t>{3, 4, 9}));
}

TEST_F(ClassBuilderTest, MarksCarryParametersAndClassMarksAreInherited) {
  const engine::TypeInfo* order = registry.Find<Order>();
  EXPECT_EQ(carType().FindField("speed")->marks().Find<Order>()->order, 1);
  EXPECT_NE(carType().FindField("id")->marks().Find<Tag>(), nullptr);

  const engine::MemberInfo* secret = carType().FindField("secret");
  EXPECT_TRUE(secret->marks().Has(order)) << "a derived mark counts as its base";
  EXPECT_EQ(secret->marks().Find<Order>()->order, 9);
  const engine::MarkInfo& mark = secret->marks().all().front();
  EXPECT_EQ(mark.type, registry.Find<SpecialOrder>());
  EXPECT_EQ(registry.GetValue(mark.instance(), "order").AsInt32(), 9)
      << "mark parameters are readable by name";

  EXPECT_EQ(carType().FindMark<Order>()->order, 3);
  // The Order mark sits on a base class, so it is found only when inherited marks are included.
  EXPECT_EQ(carType().FindMark<Order>(/*inherit=*/false), nullptr);
  EXPECT_TRUE(carType().HasMark(order));
  EXPECT_FALSE(carType().HasMark(order, /*inherit=*/false));
  EXPECT_EQ(carType().Marks().size(), 1u);

  struct Unregistered : engine::Mark {};
  // A separate registry keeps these failing registrations away from the fixture's. Tag is
  // registered in it, so the last check can fail only for want of a member, while Unregistered
  // fails for want of its type.
  engine::TypeRegistry other;
  other.Class<Tag>("Other.Tag");
  auto builder = other.Class<Padding>("Other.Padding");
  EXPECT_THROW(builder.ClassMark(Unregistered()), engine::InvalidOperationError);
  EXPECT_THROW(builder.Mark(Tag()), engine::InvalidOperationError) << "no member to mark yet";
}

TEST_F(ClassBuilderTest, InvokesMethodsConvertingArguments) {
  Car car, other;
  other.id = 31;
  const engine::Instance target = Of(car);
  const std::array add{Value::Of(1.5), Value::Of(2.0)};  // double -> float, whole double -> int
  EXPECT_EQ(registry.Invoke(target, "Add", add).AsFloat(), 3.5f);
  const std::array shift{Value::Of("Sport")};
  EXPECT_TRUE(registry.Invoke(target, "Shift", shift).empty());
  EXPECT_EQ(car.gear, Gear::Sport);
  const std::array twice{Value::Of(21)};
  EXPECT_EQ(registry.Invoke({nullptr, &carType()}, "Twice", twice).AsInt32(), 42);
  // Width adds up both paddings: 1 + 2 + 0.5 + 0.25 = 3.75.
  car.padding = {1.0f, 2.0f};
  const std::array width{registry.MakeValue(Padding{0.5f, 0.25f})};
  EXPECT_EQ(registry.Invoke(target, "Width", width).AsFloat(), 3.75f);
  const std::array tow{registry.MakeValue(&other)};
  EXPECT_EQ(registry.Invoke(target, "Tow", tow).AsInt32(), 31);
  EXPECT_EQ(car.towing, &other);

  // A method of an interface at an offset inside the object.
  const engine::MethodInfo* wheels = registry.Find<IWheels>()->FindMethod("wheels");
  car.wheelCount = 6;
  // The target is described as a Car while the method belongs to IWheels, so the call must shift
  // the address to the IWheels part of the object; with the Car's own address it would read the
  // wrong memory.
  EXPECT_EQ(wheels->Invoke(target, {}).AsInt32(), 6);

  const engine::MethodInfo* addInfo = carType().FindMethod("Add");
  ASSERT_EQ(addInfo->parameterTypes().size(), 2u);
  EXPECT_EQ(addInfo->parameterTypes()[1]->fullName(), "int32");
  EXPECT_EQ(addInfo->returnType()->fullName(), "float");
}

// The errors count arguments from 1 and give the method's full name. Calling through MethodInfo
// goes straight to one method, without the choice between overloads that registry.Invoke makes.
TEST_F(ClassBuilderTest, MethodErrorsNameTheArgument) {
  Car car;
  const engine::Instance target = Of(car);
  struct Case {
    const char* method;
    std::vector<Value> arguments;
    std::string message;
  };
  const std::array cases{
      Case{"Shift",
           {Value::Of("Warp")},
           "argument 1 of VandrelGames.Car.Shift: \"Warp\" is not a value of VandrelGames.Gear"},
      Case{"Add",
           {Value::Of(1.0), Value::Of("two")},
           "argument 2 of VandrelGames.Car.Add: cannot convert \"two\" (string) to int32"},
      Case{"Add",
           {Value::Of(1.0), Value::Of(2.5)},
           "argument 2 of VandrelGames.Car.Add: 2.5 is not a whole number, so it is no int32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    try {
      carType().FindMethod(c.method)->Invoke(target, c.arguments);
      ADD_FAILURE() << "invoke succeeded";
    } catch (const engine::ArgumentError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(registry.Invoke(target, "Add", std::array{Value::Of(1)}), engine::ArgumentError)
      << "no Add takes one argument";
  // The cast keeps the type Car*, so the argument fits the parameter and the failure is about the
  // null alone.
  const std::array nullCar{registry.MakeValue(static_cast<Car*>(nullptr))};
  EXPECT_THROW(registry.Invoke(target, "Tow", nullCar), engine::NullReferenceError);
  // "Drive" is a valid argument, so what is missing here is the object that a non-static method
  // needs.
  EXPECT_THROW(registry.Invoke({nullptr, &carType()}, "Shift", std::array{Value::Of("Drive")}),
               engine::NullReferenceError);
}

// Every method returns a text that tells which one ran. They have different C++ names, so their
// addresses can be taken without casts, and share one name only in the registry.
class Horn {
 public:
  std::string Times(std::int32_t times) { return "times " + std::to_string(times); }
  std::string Scale(float scale) { return "scale " + std::to_string(scale); }
  std::string Text(std::string text) { return "text " + text; }
  std::string Pair(std::int32_t, std::string) { return "int, text"; }
  std::string PairReversed(std::string, std::int32_t) { return "text, int"; }
};

TEST_F(ClassBuilderTest, InvokePicksTheOverloadTheArgumentsConvertTo) {
  // The order of registration matters, as it settles ties. 2.0 is a double and matches neither
  // int32 nor float exactly but converts to both, so Times, registered before Scale, is picked.
  registry.Class<Horn>("VandrelGames.Horn")
      .Method("Honk", &Horn::Times)
      .Method("Honk", &Horn::Scale)
      .Method("Honk", &Horn::Text)
      .Method("Honk", &Horn::Pair)
      .Method("Honk", &Horn::PairReversed);
  Horn horn;
  const engine::Instance target = registry.InstanceOf(horn);
  struct Case {
    std::vector<Value> arguments;
    std::string picked;
  };
  const std::array cases{
      Case{{Value::Of("loud")}, "text loud"},     // only a later overload converts
      Case{{Value::Of(2.5f)}, "scale 2.500000"},  // exact match beats a converting one
      Case{{Value::Of(3)}, "times 3"},            // exact match
      Case{{Value::Of(2.0)}, "times 2"},          // both convert: the first one
      Case{{Value::Of("a"), Value::Of(1)}, "text, int"},
      Case{{Value::Of(1), Value::Of("a")}, "int, text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry.Invoke(target, "Honk", c.arguments).AsString(), c.picked) << c.picked;
  }
  try {
    registry.Invoke(target, "Honk", std::array{Value::Of(engine::Vector3{1, 2, 3})});
    ADD_FAILURE() << "no overload takes a Vector3";
  } catch (const engine::ArgumentError& error) {
    // Five overloads are registered, but the message counts only the three that take one argument,
    // as the call does.
    EXPECT_STREQ(error.what(),
                 "none of the 3 overloads of VandrelGames.Horn.Honk takes (Engine.Vector3)");
  }
}

TEST_F(ClassBuilderTest, EnumerationsHaveNamesValuesAndFlags) {
  const engine::TypeInfo* gear = registry.Find<Gear>();
  const engine::TypeInfo* sides = registry.Find<Sides>();
  ASSERT_EQ(gear->enumEntries().size(), 4u);
  EXPECT_EQ(gear->enumEntries()[0].name, "Reverse");
  EXPECT_EQ(gear->enumEntries()[0].value, -1);
  EXPECT_EQ(*gear->EnumValue("Sport"), 5);
  EXPECT_EQ(*gear->EnumName(1), "Drive");
  EXPECT_FALSE(gear->isFlags());
  EXPECT_TRUE(sides->isFlags());
  EXPECT_EQ(sides->EnumText(0), "None");
  EXPECT_EQ(sides->EnumText(6), "Right, Top");
  // A value that names cannot cover completely is printed as a number as a whole, not as the known
  // names plus a remainder.
  EXPECT_EQ(sides->EnumText(9), "9") << "bits without a name";
  // Gear is not a flags type, so 3 is not split into named parts; having no entry of its own, it
  // prints as the number.
  EXPECT_EQ(gear->EnumText(3), "3");
  EXPECT_EQ(sides->enumMax(), 255);
  // The C++ type is already registered, so a second registration is refused even under a new name.
  EXPECT_THROW(registry.Enum<Gear>("Other.Gear"), engine::InvalidOperationError);
}

}  // namespace
}  // namespace registry_test

/*
 * Checks how a TypeRegistry is filled and searched: lookup, order, duplicates, types named early,
 * factories, components added by name and use from two threads. Registered gives each test a fresh
 * registry, so types added in one test do not reach the next. Many checks compare TypeInfo
 * addresses, because a type must lead to the same TypeInfo whether it is reached by name, by C++
 * type or through a field.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/registry/RegistryFixtures.h"

namespace registry_test {
namespace {

using engine::Value;

class TypeRegistryTest : public ::testing::Test, public Registered {};

// The fixture does not register this type, so NamesLater can mention it before the registry has
// its description.
struct Later {
  int value = 0;
};
struct NamesLater {
  std::vector<Later> items;
  Later* pointer = nullptr;
};
// Its one registration attempt uses a name that is already taken, so lookups by this C++ type find
// nothing.
class NotRegistered {};

TEST_F(TypeRegistryTest, FindsTypesByFullNameAndCppTypeInRegistrationOrder) {
  const engine::TypeInfo* car = registry.Find("VandrelGames.Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(registry.Find<Car>(), car);
  EXPECT_EQ(registry.Find(typeid(Car)), car);
  EXPECT_EQ(car->name(), "Car");
  EXPECT_EQ(car->module(), "VandrelGames");
  // The second argument limits the search to one module: the same full name looked for in Engine
  // gives null.
  EXPECT_EQ(registry.Find("VandrelGames.Car", "VandrelGames"), car);
  EXPECT_EQ(registry.Find("VandrelGames.Car", "Engine"), nullptr);
  EXPECT_EQ(registry.Find("VandrelGames.Bus"), nullptr);
  EXPECT_EQ(registry.Find<NotRegistered>(), nullptr);
  EXPECT_EQ(registry.Find("int32"), registry.Find<std::int32_t>());
  EXPECT_EQ(registry.Find("Engine.Vector3")->kind(), engine::TypeKind::Vector3);

  const engine::TypeInfo* sceneObject = registry.Find("Engine.SceneObject");
  ASSERT_NE(sceneObject, nullptr);
  EXPECT_TRUE(sceneObject->isObject());
  EXPECT_EQ(sceneObject->baseType(), registry.Find<engine::Object>());

  std::vector<std::string> order;
  for (const engine::TypeInfo* type : registry.Types()) order.push_back(type->fullName());
  // A missing name gives order.size(), one past the last real position.
  const auto position = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  EXPECT_LT(position("Engine.Component"), position("VandrelGames.Tag"));
  EXPECT_LT(position("VandrelGames.Vehicle"), position("VandrelGames.Car"));
  EXPECT_LT(position("VandrelGames.Car"), position("VandrelGames.Motor"));
  EXPECT_EQ(registry.Modules(), (std::vector<std::string>{"Engine", "VandrelGames"}));
  EXPECT_EQ(registry.TypesIn("VandrelGames").front()->fullName(), "VandrelGames.Tag");
}

TEST_F(TypeRegistryTest, RefusesASecondRegistration) {
  // Both keys must be unused. Car under a new name fails because the C++ type is taken, and
  // NotRegistered fails because the name is.
  EXPECT_THROW(registry.Class<Car>("VandrelGames.Car2"), engine::InvalidOperationError);
  EXPECT_THROW(registry.Class<NotRegistered>("VandrelGames.Car"), engine::InvalidOperationError);
  EXPECT_FALSE(registry.BeginModule("VandrelGames")) << "the module has types already";
  const std::size_t count = registry.Types().size();
  engine::RegisterEngineTypes(registry);
  EXPECT_EQ(registry.Types().size(), count) << "the engine's registration runs once";
}

TEST_F(TypeRegistryTest, TypesNamedBeforeTheirRegistrationAreCompletedLater) {
  registry.Struct<NamesLater>("VandrelGames.NamesLater")
      .Field("items", &NamesLater::items)
      .Field("pointer", &NamesLater::pointer);
  // The field's type is a list, and its element type is a TypeInfo for Later that exists but has
  // no description yet.
  const engine::TypeInfo* placeholder =
      registry.Find<NamesLater>()->FindField("items")->valueType()->elementType();
  EXPECT_FALSE(placeholder->registered());
  // Both items and pointer lead to Later, yet it is listed once.
  ASSERT_EQ(registry.Unresolved().size(), 1u);
  EXPECT_EQ(registry.Unresolved().front(), placeholder);

  registry.Struct<Later>("VandrelGames.Later").Field("value", &Later::value);
  // Registering fills in the TypeInfo that was already handed out, so the list type made for items
  // needs no update.
  EXPECT_EQ(registry.Find<Later>(), placeholder) << "the same TypeInfo, now complete";
  EXPECT_TRUE(placeholder->registered());
  EXPECT_TRUE(registry.Unresolved().empty());

  // Writes 8 into the struct held by the value, then puts that value into holder through a list.
  // The 8 arriving in items shows that the late type can be created, written and stored.
  Value later = placeholder->CreateValue();
  registry.SetValue(later.StructInstance(), "value", Value::Of(8));
  NamesLater holder;
  registry.SetValue(registry.InstanceOf(holder), "items",
                    Value::FromList(registry.ListOf(placeholder), {later}));
  ASSERT_EQ(holder.items.size(), 1u);
  EXPECT_EQ(holder.items[0].value, 8);
}

TEST_F(TypeRegistryTest, FactoriesMakeObjectsInstancesAndValues) {
  const engine::TypeInfo* car = registry.Find<Car>();
  ASSERT_TRUE(car->HasFactory());
  engine::OwnedInstance made = car->CreateInstance();
  // The value is an int32 and speed a float, so SetValue converts 9 to 9.0 on the way.
  registry.SetValue(made.get(), "speed", Value::Of(9));
  // This cast checks nothing; it holds because the instance came from Car's own TypeInfo.
  EXPECT_EQ(static_cast<Car*>(made.ptr.get())->speed, 9.0f);

  const engine::TypeInfo* trailer = registry.Find<Trailer>();
  EXPECT_FALSE(trailer->HasFactory());
  // Written as try and catch because the message is compared too; ADD_FAILURE covers the case
  // where nothing is thrown.
  try {
    trailer->CreateInstance();
    ADD_FAILURE() << "made a Trailer";
  } catch (const engine::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "VandrelGames.Trailer has no parameterless constructor");
  }
  EXPECT_FALSE(registry.Find<IWheels>()->HasFactory());
  EXPECT_FALSE(registry.Find<AbstractPart>()->HasFactory());
  EXPECT_TRUE(registry.Find<AbstractPart>()->isAbstract());

  std::unique_ptr<engine::Object> motor = registry.CreateObject("VandrelGames.Motor");
  ASSERT_NE(dynamic_cast<Motor*>(motor.get()), nullptr);
  EXPECT_TRUE(motor->copyable()) << "made through MakeObject, so it can be cloned";
  // Car has a working factory, as shown above, but is no engine Object, so CreateObject refuses
  // it.
  EXPECT_THROW(car->CreateObject(), engine::InvalidOperationError);
  EXPECT_THROW(registry.Find<engine::Component>()->CreateInstance(), engine::InvalidOperationError);
}

TEST_F(TypeRegistryTest, AddsComponentsByName) {
  engine::SceneObject object("Holder");
  engine::Component& added = registry.AddComponent(object, "VandrelGames.Motor");
  EXPECT_EQ(object.GetComponent<Motor>(), &added);
  // The reference is typed as Component, so TypeOf has to go by the object's actual type to arrive
  // at Motor.
  EXPECT_EQ(registry.TypeOf(added), registry.Find<Motor>());
  EXPECT_EQ(registry.GetValue(registry.InstanceOf(added), "power").AsFloat(), 10.0f);

  // Three different refusals follow: an unknown name, a type that is no component, and a component
  // that is abstract. The count at the end shows that none of them left anything on the object.
  EXPECT_THROW(registry.AddComponent(object, "VandrelGames.Nothing"),
               engine::InvalidOperationError);
  EXPECT_THROW(registry.AddComponent(object, "VandrelGames.Car"), engine::InvalidOperationError);
  EXPECT_THROW(registry.AddComponent(object, "VandrelGames.AbstractPart"),
               engine::InvalidOperationError);
  EXPECT_EQ(object.components().size(), 2u) << "the transform and the motor";
}

TEST_F(TypeRegistryTest, TwoThreadsReadAtOnce) {
  std::atomic<int> failures{0};
  // Both threads share the registry, while each has its own Car. The seeds keep their speeds
  // apart, 0 to 1999 and 100000 to 101999, so a value from the other thread would be noticed.
  // These numbers are exact as floats, which allows the comparison with !=.
  auto reader = [&](int seed) {
    Car car;
    for (int i = 0; i < 2000; ++i) {
      const engine::TypeInfo* type = registry.Find("VandrelGames.Car");
      registry.SetValue(registry.InstanceOf(car), "speed", Value::Of(seed + i));
      const float speed = registry.GetValue({&car, type}, "speed").AsFloat();
      const bool listed = registry.Types().size() > 10;
      const Value gear = registry.Convert(Value::Of("Drive"), registry.Find<Gear>());
      // No fixture field is a list of Padding, so this type is first asked for here, possibly by
      // both threads at once.
      const engine::TypeInfo* list = registry.ListOf(registry.Find<Padding>());
      if (speed != static_cast<float>(seed + i) || !listed || gear.AsInt64() != 1 ||
          list->elementType() != registry.Find<Padding>()) {
        ++failures;
      }
    }
  };
  std::thread first(reader, 0);
  std::thread second(reader, 100000);
  first.join();
  second.join();
  // Checked after both joins, when no thread can still add a failure.
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace registry_test

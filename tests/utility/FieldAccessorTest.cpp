/*
 * Checks reading and writing reflected fields through FieldAccessor, using the Gauge fixture. Each
 * accessor is built from a member description and then given the instance to work on. Values are
 * converted to the field's type when they are set.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "tests/utility/ReflectionFixtures.h"
#include "utility/FieldAccessor.h"

namespace {

using namespace reflection_test;

TEST(FieldAccessor, RoundTripsWithConversion) {
  Gauge gauge;
  const util::FieldAccessor level(Member("level"));
  const util::FieldAccessor mode(Member("mode"));
  level.SetValue(InstanceOf(gauge), engine::Value::Of(2));      // int32 into float
  mode.SetValue(InstanceOf(gauge), engine::Value::Of("Fast"));  // name into enumeration
  EXPECT_EQ(gauge.level, 2.0f);
  EXPECT_EQ(gauge.mode, Mode::Fast);
  EXPECT_EQ(level.GetValue(InstanceOf(gauge)).AsFloat(), 2.0f);
  EXPECT_EQ(mode.GetValue(InstanceOf(gauge)).AsInt32(), static_cast<int>(Mode::Fast));
}

TEST(FieldAccessor, TakesTheInstanceAtTheDeclaringTypeAndIgnoresItWhenStatic) {
  Gauge gauge;
  gauge.baseValue = 12;
  // The inherited field is reached through an instance of the derived object.
  const util::FieldAccessor inherited(Member("baseValue"));
  EXPECT_EQ(inherited.GetValue(InstanceOf(gauge)).AsInt32(), 12);

  const util::FieldAccessor made(Member("made"));
  // A static field needs no object, so an empty Instance is enough.
  made.SetValue(engine::Instance{}, engine::Value::Of(5));
  EXPECT_EQ(Gauge::made, 5);
  EXPECT_EQ(made.GetValue(engine::Instance{}).AsInt32(), 5);
}

TEST(FieldAccessor, RefusesAProperty) {
  // The constructor itself throws.
  EXPECT_THROW(util::FieldAccessor(Member("label")), engine::ArgumentError);
}

}  // namespace

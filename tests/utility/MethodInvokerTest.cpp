/*
 * Calls methods from the reflection fixtures by way of an invoker that takes a list of boxed
 * values. Arguments are converted to the parameter types first; a list that is too short or holds
 * an unconvertible value raises an ArgumentError.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Errors.h"
#include "tests/utility/ReflectionFixtures.h"
#include "utility/MethodInvoker.h"

namespace {

using namespace reflection_test;

TEST(MethodInvoker, ConvertsArgumentsAndReturnsTheResult) {
  Gauge gauge;
  gauge.level = 0.5f;
  const util::MethodInvoker scale(Method("Scale"));
  const std::vector<engine::Value> args{engine::Value::Of(4), engine::Value::Of(3.0)};
  EXPECT_EQ(scale.Invoke(InstanceOf(gauge), args).AsFloat(), 6.0f);  // int->float, double->int

  const util::MethodInvoker setMode(Method("SetMode"));
  const std::vector<engine::Value> slow{engine::Value::Of("Slow")};
  // The string is converted to the enumerator of that name, and the call yields an empty value.
  EXPECT_TRUE(setMode.Invoke(InstanceOf(gauge), slow).empty());
  EXPECT_EQ(gauge.mode, Mode::Slow);

  const util::MethodInvoker twice(Method("Twice"));
  const std::vector<engine::Value> seven{engine::Value::Of(7)};
  // An empty instance is enough for this method.
  EXPECT_EQ(twice.Invoke(engine::Instance{}, seven).AsInt32(), 14);
}

TEST(MethodInvoker, BadArgumentsRaiseArgumentErrors) {
  Gauge gauge;
  const util::MethodInvoker scale(Method("Scale"));
  const std::vector<engine::Value> tooFew{engine::Value::Of(1.0f)};
  // The second argument is fine, so the string alone causes the error.
  const std::vector<engine::Value> notNumbers{engine::Value::Of("x"), engine::Value::Of(1)};
  EXPECT_THROW(scale.Invoke(InstanceOf(gauge), tooFew), engine::ArgumentError);
  EXPECT_THROW(scale.Invoke(InstanceOf(gauge), notNumbers), engine::ArgumentError);
}

}  // namespace

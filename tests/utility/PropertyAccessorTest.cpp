/*
 * Reads and writes properties of a sample object through accessors, checking both the values that
 * arrive and the errors raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "tests/utility/ReflectionFixtures.h"
#include "utility/PropertyAccessor.h"

namespace {

using namespace reflection_test;

TEST(PropertyAccessor, MissingGetterOrSetterRaisesNotSupported) {
  Gauge gauge;
  const util::PropertyAccessor readOnly(Member("count"));
  const util::PropertyAccessor writeOnly(Member("code"));
  try {
    readOnly.SetValue(InstanceOf(gauge), engine::Value::Of(9));
    // FAIL returns from the test rather than throwing, so the catch below handles nothing but the
    // accessor's error.
    FAIL() << "a read-only property was written";
  } catch (const engine::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Set method is not defined for this property.");
  }
  try {
    writeOnly.GetValue(InstanceOf(gauge));
    FAIL() << "a write-only property was read";
  } catch (const engine::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Get method is not defined for this property.");
  }
  // The direction that does exist still works, so a missing getter or setter does not disable the
  // whole accessor.
  EXPECT_EQ(readOnly.GetValue(InstanceOf(gauge)).AsInt32(), 4);
  writeOnly.SetValue(InstanceOf(gauge), engine::Value::Of(7));
  EXPECT_EQ(gauge.code(), 7);
}

TEST(PropertyAccessor, WritesThroughTheSetterWithConversion) {
  Gauge gauge;
  const util::PropertyAccessor scale(Member("scale"));
  scale.SetValue(InstanceOf(gauge), engine::Value::Of(3));  // int32 into a float property
  EXPECT_EQ(gauge.scale(), 3.0f);
  EXPECT_EQ(scale.GetValue(InstanceOf(gauge)).AsFloat(), 3.0f);
  // A string has no conversion to the float property, and the refused write must leave the earlier
  // 3.0f in place.
  EXPECT_THROW(scale.SetValue(InstanceOf(gauge), engine::Value::Of("big")), engine::ArgumentError);
  EXPECT_EQ(gauge.scale(), 3.0f);
}

TEST(PropertyAccessor, RefusesAField) {
  // The error comes from the constructor, so a field is refused before a read or write is tried.
  EXPECT_THROW(util::PropertyAccessor(Member("level")), engine::ArgumentError);
}

}  // namespace

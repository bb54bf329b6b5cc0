/*
 * Converts property values to text and back, with the S_Type kind saying how the text is to be
 * read. SetValue takes kind and text from an engine value; ConvertFromStringValue goes the other
 * way. An unreadable colour or flag number falls back to a default, whereas malformed bools,
 * numbers, enums and vectors throw. Object references do not travel as text: the override gives
 * back the object itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/PropertyOverride.h"

namespace vs {
namespace {

engine::Value Read(S_Type type, const char* text) {
  return PropertyOverride::ConvertFromStringValue(type, text);
}

void ExpectColor(engine::Color actual, engine::Color expected) {
  // 1e-3 is finer than one 8-bit colour step, 1 / 255 = 0.0039, so a channel off by one still
  // fails.
  EXPECT_NEAR(actual.r, expected.r, 1e-3f);
  EXPECT_NEAR(actual.g, expected.g, 1e-3f);
  EXPECT_NEAR(actual.b, expected.b, 1e-3f);
  EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

TEST(PropertyOverrideTest, ColourTextReadsHexShortAndNamedFormsAndFallsBackToBlack) {
  ViewModelWorld w;
  // The last pair is alpha: 0x80 = 128, and 128 / 255 = 0.502.
  ExpectColor(Read(S_Type::_color, "FF000080").AsColor(), {1, 0, 0, 0.502f});
  ExpectColor(Read(S_Type::_color, "00FF00").AsColor(), {0, 1, 0, 1});
  // Each digit of the short form is doubled: 00F reads as 0000FF.
  ExpectColor(Read(S_Type::_color, "00F").AsColor(), {0, 0, 1, 1});
  ExpectColor(Read(S_Type::_color, "white").AsColor(), {1, 1, 1, 1});
  ExpectColor(Read(S_Type::_color, "zz").AsColor(), {0, 0, 0, 1});
  ExpectColor(Read(S_Type::_color, "").AsColor(), {0, 0, 0, 1});
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(engine::Value::Of(engine::Color(1, 0, 0, 1))),
            "FF0000FF");
}

TEST(PropertyOverrideTest, TextFormsOfTheOtherKinds) {
  ViewModelWorld w;
  EXPECT_TRUE(Read(S_Type::_bool, "tRUe").AsBool());
  EXPECT_FALSE(Read(S_Type::_bool, "False").AsBool());
  EXPECT_FLOAT_EQ(Read(S_Type::_float, " 2.5 ").AsFloat(), 2.5f);
  EXPECT_EQ(Read(S_Type::_int, "-42").AsInt32(), -42);
  EXPECT_EQ(Read(S_Type::_string, "as is, (1,2)").AsString(), "as is, (1,2)");
  EXPECT_EQ(Read(S_Type::_vector3, "(1.000, 0.500, -2.000)").AsVector3(),
            engine::Vector3(1, 0.5f, -2));
  // Vector2 text has a third component, as SetValue writes it; it is dropped on reading.
  EXPECT_EQ(Read(S_Type::_vector2, "(3.000, 4.000, 0.000)").AsVector2(), engine::Vector2(3, 4));
  EXPECT_TRUE(Read(S_Type::_objcetReferenct, "anything").empty());

  // Enum text is the type's registered name, a comma and the member's name; flag enums have a
  // number in place of the member.
  const engine::Value second = Read(S_Type::_enum, "VandrelGames.Tests.Shape,Second");
  EXPECT_EQ(second.type()->fullName(), "VandrelGames.Tests.Shape");
  EXPECT_EQ(second.AsInt64(), 2);
  EXPECT_EQ(Read(S_Type::_enumFlag, "VandrelGames.Tests.Sides,5").AsInt64(), 5);
  // A flag number that cannot be read gives 0, whereas an unknown member of a plain enum throws.
  EXPECT_EQ(Read(S_Type::_enumFlag, "VandrelGames.Tests.Sides,many").AsInt64(), 0);
  // Sides is 32-bit: 2^32 + 5 must not pass as 5 (or anything else) once stored.
  EXPECT_EQ(Read(S_Type::_enumFlag, "VandrelGames.Tests.Sides,4294967301").AsInt64(), 0);
}

TEST(PropertyOverrideTest, TextItsKindCannotReadIsAnError) {
  ViewModelWorld w;
  // Among these are a comma as decimal sign, an integer beyond 32 bits, two signs in a row, an
  // enum without a member, a flag type that is not an enum, and a vector with too few components.
  const std::pair<S_Type, const char*> cases[] = {
      {S_Type::_bool, "yes"},
      {S_Type::_float, "2,5"},
      {S_Type::_float, "nan"},
      {S_Type::_int, "1.5"},
      {S_Type::_int, "99999999999"},
      {S_Type::_int, "+-5"},
      {S_Type::_float, "+-1.5"},
      {S_Type::_enum, "VandrelGames.Tests.Shape,Third"},
      {S_Type::_enum, "VandrelGames.Tests.Shape"},
      {S_Type::_enum, "No.Such.Type,First"},
      {S_Type::_enumFlag, "Engine.UI.Image,1"},
      {S_Type::_vector3, "(1, 2)"},
      {static_cast<S_Type>(42), "1"},
  };
  for (auto [type, text] : cases) {
    EXPECT_THROW(Read(type, text), engine::ArgumentError) << text;
  }
}

TEST(PropertyOverrideTest, SetValueTakesTheKindFromTheValueAndWritesItsText) {
  ViewModelWorld w;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::TypeInfo* shape = registry.Find("VandrelGames.Tests.Shape");
  const engine::TypeInfo* sides = registry.Find("VandrelGames.Tests.Sides");
  engine::SceneObject& object = engine::SceneObject::Create("Target");
  struct Case {
    engine::Value value;
    S_Type kind;
    const char* text;
  };
  // Both integer widths map to _int. Alpha 0.5 is 127.5 of 255 and is written rounded up, as hex
  // 80. Sides is written as a number because a value such as 5 = 4 + 1 can combine several bits.
  const Case cases[] = {
      {engine::Value::Of(std::int32_t{7}), S_Type::_int, "7"},
      {engine::Value::Of(std::int64_t{-8}), S_Type::_int, "-8"},
      {engine::Value::Of(0.25f), S_Type::_float, "0.25"},
      {engine::Value::Of(true), S_Type::_bool, "True"},
      {engine::Value::Of(std::string("hi")), S_Type::_string, "hi"},
      {engine::Value::Of(engine::Vector3(1, 2, 3)), S_Type::_vector3, "(1.000, 2.000, 3.000)"},
      {engine::Value::Of(engine::Vector2(1, 2)), S_Type::_vector2, "(1.000, 2.000, 0.000)"},
      {engine::Value::Of(engine::Color(0, 0, 1, 0.5f)), S_Type::_color, "0000FF80"},
      {engine::Value::FromEnum(shape, 2), S_Type::_enum, "VandrelGames.Tests.Shape,Second"},
      {engine::Value::FromEnum(sides, 5), S_Type::_enumFlag, "VandrelGames.Tests.Sides,5"},
  };
  for (const Case& c : cases) {
    PropertyOverride value;
    value.SetValue(c.value);
    EXPECT_EQ(value.s_Type, c.kind) << c.text;
    EXPECT_EQ(value.StringValue, c.text);
  }
  PropertyOverride reference;
  reference.SetValue(registry.ObjectValue(&object));
  EXPECT_EQ(reference.s_Type, S_Type::_objcetReferenct);
  // Checked through GetValue, since text of this kind converts to an empty value.
  EXPECT_EQ(reference.GetValue().AsObject(), &object);
}

}  // namespace
}  // namespace vs

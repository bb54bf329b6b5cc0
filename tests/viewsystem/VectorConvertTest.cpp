/*
 * Checks the conversion of engine vectors to text and back. Writing gives three components in
 * parentheses with a z of zero for a 2D vector; reading takes the parentheses and blanks as
 * optional and throws when the numbers don't suffice.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "viewsystem/VectorConvert.h"

namespace vs {
namespace {

TEST(VectorConvertTest, WritesThreeDecimalsAndReadsBothForms) {
  EXPECT_EQ(VectorConvert::Vector3ToString({1, 0.5f, -2}), "(1.000, 0.500, -2.000)");
  EXPECT_EQ(VectorConvert::Vector2ToString({3, 4}), "(3.000, 4.000, 0.000)");
  EXPECT_EQ(VectorConvert::StringToVector3("(1.000, 0.500, -2.000)"), engine::Vector3(1, 0.5f, -2));
  EXPECT_EQ(VectorConvert::StringToVector3("1,2,3"), engine::Vector3(1, 2, 3));
  EXPECT_EQ(VectorConvert::StringToVector2("(3.000, 4.000, 0.000)"), engine::Vector2(3, 4));
  EXPECT_EQ(VectorConvert::StringToVector2(" 5 , -6 "), engine::Vector2(5, -6));
}

TEST(VectorConvertTest, TextWithoutEnoughNumbersIsAnError) {
  // 1e999 is beyond the range of float, so overflow counts as an error just like nan.
  for (const char* text : {"", "()", "(1, 2)", "1;2;3", "(1, x, 3)", "(1, nan, 3)", "1,2,1e999"}) {
    EXPECT_THROW(VectorConvert::StringToVector3(text), engine::ArgumentError) << text;
  }
  EXPECT_THROW(VectorConvert::StringToVector2("7"), engine::ArgumentError);
}

}  // namespace
}  // namespace vs

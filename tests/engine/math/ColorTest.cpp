/*
 * Checks colour equality, interpolation and the parsing of HTML colours. Equality allows a small
 * distance, and the other tests rely on that when they compare computed channels with EXPECT_EQ.
 * Parsing reports success as a bool and writes the colour through its second argument.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
namespace {

// One channel off by 9e-6 gives a squared distance of 8.1e-11, just below the limit, and 1.1e-5
// gives 1.21e-10, just above it. Four channels of 4.5e-6 and 5.5e-6 add up to the same two sums,
// which shows that the channels count together and not one by one.
TEST(Color, EqualityHoldsBelowTheSquaredDistanceThreshold) {
  struct Case {
    Color offset;
    bool equal;
  };
  // The threshold is a squared distance of 1e-10 over all four channels.
  const Case cases[] = {
      {{0, 0, 0, 0}, true},
      {{9e-6f, 0, 0, 0}, true},
      {{0, 0, 0, -9e-6f}, true},
      {{1.1e-5f, 0, 0, 0}, false},
      {{0, 0, -1.1e-5f, 0}, false},
      {{4.5e-6f, 4.5e-6f, 4.5e-6f, 4.5e-6f}, true},
      {{5.5e-6f, 5.5e-6f, 5.5e-6f, 5.5e-6f}, false},
  };
  // With channels up to 1, float rounding shifts an offset by less than 1e-7, too little to carry
  // a case over the limit.
  const Color base{0.25f, 0.5f, 0.75f, 1.0f};
  for (const Case& c : cases) {
    EXPECT_EQ(base + c.offset == base, c.equal)
        << c.offset.r << ", " << c.offset.g << ", " << c.offset.b << ", " << c.offset.a;
  }
  // Float noise from arithmetic stays equal.
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1) + Color(0.05f, 0.05f, 0.05f, 0),
            Color(0.55f, 0.55f, 0.55f, 1));
}

TEST(Color, LerpClampsAndLerpUnclampedExtrapolates) {
  const Color from{0, 0, 0, 0};
  const Color to{1, 0.5f, 0.25f, 1};
  EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
  // Factors outside 0 to 1 are clamped to the nearer end.
  EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
  EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
  // Channels may go past 1 here, as neither the factor nor the result is clamped.
  EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), Color(2, 1, 0.5f, 2));
}

TEST(Color, ParsesHexFormsAndNames) {
  struct Case {
    std::string_view text;
    Color expected;
  };
  // Short forms double each digit, so the 8 in "#0f08" means 0x88, or 136 of 255. Without alpha
  // digits the colour is opaque. Hex digits and names are accepted in either case.
  const Case cases[] = {
      {"#F00", {1, 0, 0, 1}},
      {"#0f08", {0, 1, 0, 0x88 / 255.0f}},
      {"#00FF00", {0, 1, 0, 1}},
      {"#0000ff80", {0, 0, 1, 128 / 255.0f}},
      {"#1a2B3c", {0x1a / 255.0f, 0x2b / 255.0f, 0x3c / 255.0f, 1}},
      {"red", {1, 0, 0, 1}},
      {"darkblue", {0, 0, 139 / 255.0f, 1}},
      {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
      {"Grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
      {"orange", {1, 165 / 255.0f, 0, 1}},
      {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
      {"AQUA", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"lime", {0, 1, 0, 1}},
      {"green", {0, 128 / 255.0f, 0, 1}},
      {"navy", {0, 0, 128 / 255.0f, 1}},
  };
  for (const Case& c : cases) {
    Color parsed;
    ASSERT_TRUE(ParseHtmlColor(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
  }
}

TEST(Color, RejectsMalformedTextAndKeepsTheColor) {
  // Only 3, 4, 6 or 8 hex digits are allowed, and names must match exactly with no spaces around
  // them. "#-12" has a valid length, so each character has to be checked as a digit.
  const std::string_view bad[] = {
      "",        "#",      "#12",  "#12345", "#1234567", "#123456789", "#GGG",
      "#ff00zz", "ff0000", "red ", " red",   "redd",     "rgb(1,2,3)", "#-12",
  };
  // No channel is 0 or 1, so a partial write would show: "#ff00zz" has good red and green digits
  // before the bad blue ones.
  const Color original{0.1f, 0.2f, 0.3f, 0.4f};
  for (std::string_view text : bad) {
    Color color = original;
    EXPECT_FALSE(ParseHtmlColor(text, color)) << '"' << text << '"';
    EXPECT_EQ(color, original) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace engine

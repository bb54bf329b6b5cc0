/*
 * Checks bit-flag helpers on two enums picked for their limits: a signed scoped one that uses the
 * sign bit and an unscoped one stored in a byte. FlagsHelper edits a flags variable in place,
 * while FlagsHelperExtensions returns a new value and leaves its argument as it was. One table of
 * cases drives both forms of IsSet.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "utility/FlagsHelper.h"
#include "utility/FlagsHelperExtensions.h"

namespace {

using util::FlagsHelper;
using util::FlagsHelperExtensions;

// Top is the sign bit, so Top | Phone is negative. A check such as (flags & flag) > 0 would miss
// it; the test has to be against zero.
enum class Platform : int32_t { None = 0, Phone = 1, Tablet = 2, Desktop = 4, Top = INT32_MIN };
enum Layout : uint8_t { kNoLayout = 0, kWide = 1, kTall = 128 };

constexpr Platform operator|(Platform a, Platform b) {
  return static_cast<Platform>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

TEST(FlagsHelper, IsSetIsTrueWhenAnyBitMatches) {
  struct Case {
    Platform flags;
    Platform flag;
    bool expected;
  };
  const Case cases[] = {
      {Platform::Phone | Platform::Desktop, Platform::Desktop, true},
      {Platform::Phone, Platform::Phone | Platform::Tablet, true},
      {Platform::Phone, Platform::Tablet, false},
      {Platform::Phone | Platform::Tablet, Platform::None, false},
      {Platform::None, Platform::None, false},
      {Platform::Top | Platform::Phone, Platform::Top, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlagsHelper::IsSet(c.flags, c.flag), c.expected)
        << static_cast<int32_t>(c.flags) << " / " << static_cast<int32_t>(c.flag);
    // The two values go in the opposite order here. IsSet asks whether they share a bit, so the
    // expected result stays the same.
    EXPECT_EQ(FlagsHelperExtensions::IsSet(c.flag, c.flags), c.expected);
  }
}

TEST(FlagsHelper, SetUnsetAndSetValueChangeOnlyTheGivenBits) {
  Platform flags = Platform::Phone;
  FlagsHelper::Set(flags, Platform::Top | Platform::Desktop);
  EXPECT_EQ(flags, Platform::Phone | Platform::Top | Platform::Desktop);
  FlagsHelper::Unset(flags, Platform::Top);
  EXPECT_EQ(flags, Platform::Phone | Platform::Desktop);
  FlagsHelper::SetValue(flags, Platform::Phone, false);
  EXPECT_EQ(flags, Platform::Desktop);
  FlagsHelper::SetValue(flags, Platform::Tablet, true);
  EXPECT_EQ(flags, Platform::Tablet | Platform::Desktop);
  // None has no bits, so setting and unsetting it both leave 2 | 4 = 6.
  FlagsHelper::Set(flags, Platform::None);
  FlagsHelper::Unset(flags, Platform::None);
  EXPECT_EQ(flags, Platform::Tablet | Platform::Desktop);
}

TEST(FlagsHelper, ExtensionsReturnNewValueAndWorkOnUnscopedEnums) {
  const Layout layout = kWide;
  EXPECT_EQ(FlagsHelperExtensions::Set(layout, kTall), static_cast<Layout>(kWide | kTall));
  EXPECT_EQ(FlagsHelperExtensions::Unset(static_cast<Layout>(kWide | kTall), kWide), kTall);
  EXPECT_EQ(layout, kWide);
  EXPECT_FALSE(FlagsHelperExtensions::IsSet(kNoLayout, layout));
}

}  // namespace

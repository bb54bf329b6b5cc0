/*
 * Checks Base64 text conversion and the conversion between strings and bytes. The two treat
 * ill-formed UTF-8 differently: Base64Decode puts replacement characters in place of the bad
 * bytes, while BytesToString gives up the whole text. Malformed Base64 itself is an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "utility/Utility.h"

namespace {

using util::Utility;

TEST(Utility, Base64EncodesUtf8BytesAndDecodesBack) {
  struct Case {
    std::string text, base64;
  };
  // The rows cover each padding length. One byte such as f, 0x66, splits into 011001 and 10 filled
  // up with zeros, giving Z and g plus two padding signs.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"\xC3\xA9t\xC3\xA9", "w6l0w6k="},  // "été"
      {std::string("\0", 1), "AA=="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utility::Base64Encode(c.text), c.base64);
    EXPECT_EQ(Utility::Base64Decode(c.base64), c.text) << c.base64;
  }
  // Whitespace around and between the groups is ignored.
  EXPECT_EQ(Utility::Base64Decode(" Zm9v\r\nYmFy\t"), "foobar");
}

TEST(Utility, Base64DecodeOfBytesThatAreNotUtf8GivesReplacementCharacters) {
  struct Case {
    std::string bytes, text;
  };
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // F4 followed by 90 gives two replacements, since 90 would pass U+10FFFF and so cannot continue
  // F4.
  const Case cases[] = {
      {"\xFF", r},
      {std::string("\0\xFF\x80", 3), std::string("\0", 1) + r + r},
      {"a\xE2\x82", "a" + r},  // cut at the end: one replacement
      {"\xC0\x80", r + r},     // overlong
      {"\xED\xA0\x80"
       "b",
       r + r + r + "b"},  // surrogate
      {"\xF0\x9F\x98\x80\xF4\x90", "\xF0\x9F\x98\x80" + r + r},
  };
  EXPECT_EQ(Utility::Base64Decode("/w=="), r);
  for (const Case& c : cases) {
    EXPECT_EQ(Utility::Base64Decode(Utility::Base64Encode(c.bytes)), c.text)
        << Utility::Base64Encode(c.bytes);
  }
}

TEST(Utility, Base64DecodeRejectsMalformedText) {
  struct Case {
    const char* input;
    const char* message;
  };
  // Positions in the messages count from 0. Padding may not be followed by a digit, as in the
  // third row, and needs at least two digits before it, as in the last.
  const Case cases[] = {
      {"Zm9", "Not a valid Base64 text: its length is not a multiple of 4"},
      {"Zm9v!A==", "Not a valid Base64 text: unexpected character '!' at digit 4"},
      {"Zm=v", "Not a valid Base64 text: unexpected character '=' at digit 2"},
      {"Z===", "Not a valid Base64 text: unexpected character '=' at digit 1"},
  };
  for (const Case& c : cases) {
    try {
      Utility::Base64Decode(c.input);
      ADD_FAILURE() << "accepted " << c.input;
    } catch (const engine::ArgumentError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Utility, BytesToStringGivesEmptyTextForIllFormedBytes) {
  const std::string text = "a\xE2\x82\xAC\xF0\x9F\x98\x80";  // "a€😀"
  const std::vector<uint8_t> bytes = Utility::StringToBytes(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(Utility::BytesToString(bytes), text);

  // The row starting with 0x61 shows that a valid beginning is dropped too, not returned as a
  // partial text.
  const std::vector<std::vector<uint8_t>> illFormed = {
      {0x80},                    // stray continuation byte
      {0xC0, 0x80},              // overlong
      {0xED, 0xA0, 0x80},        // surrogate
      {0x61, 0xE2, 0x82},        // cut sequence
      {0xF4, 0x90, 0x80, 0x80},  // above U+10FFFF
      {0xFF},
  };
  for (const auto& bad : illFormed) {
    EXPECT_EQ(Utility::BytesToString(bad), "") << bad.size();
  }
}

}  // namespace

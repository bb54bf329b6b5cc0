#include <gtest/gtest.h>

#include <string>

#include "utility/Utf8.h"

namespace {

TEST(Utf8, ToUtf16PairsSupplementaryCharactersAndReplacesIllFormedBytes) {
  EXPECT_EQ(util::Utf8::ToUtf16("a\xE2\x82\xAC\xF0\x9F\x98\x80\xFF"),
            (std::u16string{u'a', u'\u20AC', 0xD83D, 0xDE00, 0xFFFD}));
}

TEST(Utf8, AppendWritesEveryLengthAndReadsBack) {
  std::string text;
  for (char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) util::Utf8::Append(text, c);
  EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(util::Utf8::CodePoints(text),
            (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
}

}  // namespace

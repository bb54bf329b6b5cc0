/*
 * Checks decoding of UTF-8 into code points and UTF-16, and encoding back. Ill-formed bytes never
 * fail a call; they become replacement characters, and the tables fix how many each sequence
 * gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utility/Utf8.h"

namespace {

constexpr char32_t R = util::Utf8::kReplacement;

TEST(Utf8, ToUtf16PairsSupplementaryCharactersAndReplacesIllFormedBytes) {
  // U+1F600 lies above U+FFFF and needs a pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
  // give 0xD83D and lower ten 0xDE00.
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

// A start of a sequence followed by what it allows is one ill-formed part however far it got;
// a byte that no sequence may hold there is replaced on its own.
TEST(Utf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  struct Case {
    const char* note;
    std::string bytes;
    std::vector<char32_t> read;
  };
  // Some literals are split because a hex escape would swallow a following letter such as a or b.
  // In the mixed row, F1 80 80 and E1 80 are cut sequences and C2 is a lone lead, so three
  // replacements stand before b.
  const Case cases[] = {
      {"stray continuation", "\x80\xBF", {R, R}},
      {"never a lead", "\xFF\xFE\xF5\x80", {R, R, R, R}},
      {"overlong two bytes", "\xC0\xAF\xC1\xBF", {R, R, R, R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"cut two of three",
       "\xE2\x82"
       "a",
       {R, U'a'}},
      {"cut three of four",
       "\xF0\x9F\x98"
       "a",
       {R, U'a'}},
      {"cut at the end", "a\xF0\x9F\x98", {U'a', R}},
      {"cut then a new lead", "\xE2\xC3\xA9", {R, U'\u00E9'}},
      {"mixed",
       "a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
      {"edges that are well-formed",
       "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
       {U'\uD7FF', U'\uE000', U'\U0010FFFF'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::Utf8::CodePoints(c.bytes), c.read) << c.note;
  }
}

}  // namespace

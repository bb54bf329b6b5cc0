#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// UTF-8 reading and writing for the text helpers. Ill-formed input (stray continuation bytes,
// overlong forms, surrogates, values above U+10FFFF, cut sequences) is detected; the reading
// functions turn each maximal ill-formed subpart into one U+FFFD: a lead byte with the
// continuation bytes it allows, as far as they go, or else a single byte.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = U'\uFFFD';

  static bool IsValid(std::string_view text);
  static std::vector<char32_t> CodePoints(std::string_view text);
  static std::u16string ToUtf16(std::string_view text);
  // Well-formed UTF-8: the text with each ill-formed subpart replaced by U+FFFD.
  static std::string ReplaceIllFormed(std::string_view text);
  static void Append(std::string& out, char32_t codePoint);

 private:
  // Reads one code point at `pos` and advances past it; on ill-formed input returns false and
  // advances past the ill-formed subpart.
  static bool Next(std::string_view text, std::size_t& pos, char32_t& codePoint);
};

}  // namespace util

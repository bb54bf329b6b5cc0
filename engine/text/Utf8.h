#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point at `index` and moves `index` past it. Malformed, overlong or
// surrogate sequences read as U+FFFD and skip one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

// Joiners and variation selectors: they shape neighbouring glyphs and draw nothing themselves.
constexpr bool IsFormatCodepoint(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200B;
}

}  // namespace engine

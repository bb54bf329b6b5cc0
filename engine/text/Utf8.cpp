/*
 * Decodes one code point by reading the length from the lead byte, then checking the continuation
 * bytes and the resulting value. The caller must pass an index inside the text.
 */
#include "engine/text/Utf8.h"

namespace engine {

char32_t NextCodepoint(std::string_view text, std::size_t& index) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[index]);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    ++index;
    return kReplacement;
  }
  if (index + length > text.size()) {
    ++index;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[index + i]);
    if ((next & 0xC0) != 0x80) {
      // Skipping just the lead keeps the byte that broke the sequence: E2 41 reads as U+FFFD, then
      // 'A'.
      ++index;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length; C0 80 decodes to 0, below 0x80, and is rejected.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++index;
    return kReplacement;
  }
  index += length;
  return value;
}

}  // namespace engine

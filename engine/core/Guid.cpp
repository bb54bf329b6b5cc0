/*
 * Writes the two 64-bit halves as lower-case hexadecimal, most significant digit first.
 */
#include "engine/core/Guid.h"

namespace engine {
namespace {

// Writes only the lowest `digits` digits and masks off anything above, so callers shift but need
// not mask: 0x12ab with 2 digits gives "ab".
void AppendHex(std::string& out, uint64_t bits, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(bits >> shift) & 0xF];
}

}  // namespace

std::string Guid::ToString() const {
  std::string text;
  text.reserve(36);
  AppendHex(text, high >> 32, 8);
  text += '-';
  AppendHex(text, high >> 16, 4);
  text += '-';
  AppendHex(text, high, 4);
  text += '-';
  AppendHex(text, low >> 48, 4);
  text += '-';
  AppendHex(text, low, 12);
  return text;
}

std::string Guid::ToHexString() const {
  std::string text;
  text.reserve(32);
  AppendHex(text, high, 16);
  AppendHex(text, low, 16);
  return text;
}

}  // namespace engine

/*
 * Converts between Base64, raw bytes and UTF-8 strings. Encoding works on three-byte groups;
 * decoding strips whitespace, counts the padding, then feeds each data digit through a lookup
 * table into a bit accumulator. Decoded output is repaired as UTF-8, so arbitrary binary data may
 * not survive a round trip, whereas BytesToString gives up on ill-formed input and returns an
 * empty string.
 */
#include "utility/Utility.h"

#include <array>

#include "engine/core/Errors.h"
#include "utility/Utf8.h"

namespace util {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// Inverts the alphabet at compile time. '=' is not in it, so padding in the wrong place is
// rejected by DigitValue.
constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  table.fill(kNotBase64);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

[[noreturn]] void ThrowBadBase64(const std::string& reason) {
  throw engine::ArgumentError("Not a valid Base64 text: " + reason);
}

// The text without whitespace, checked for length and padding; returns the padding count.
int StripAndCheck(std::string_view text, std::string& digits) {
  for (char c : text) {
    if (!IsSpace(c)) digits.push_back(c);
  }
  if (digits.size() % 4 != 0) ThrowBadBase64("its length is not a multiple of 4");
  int padding = 0;
  // Counts at most two '='. In "A===" the third stays among the data digits and raises the error
  // at digit 1.
  while (padding < 2 && padding < static_cast<int>(digits.size()) &&
         digits[digits.size() - 1 - padding] == '=') {
    ++padding;
  }
  return padding;
}

// index counts digits after whitespace was removed, so it can be lower than the position in the
// caller's text.
int DigitValue(char c, std::size_t index) {
  const int value = kDecodeTable[static_cast<unsigned char>(c)];
  if (value == kNotBase64) {
    ThrowBadBase64("unexpected character '" + std::string(1, c) + "' at digit " +
                   std::to_string(index));
  }
  return value;
}

}  // namespace

std::string Utility::Base64Encode(std::string_view source) {
  std::string out;
  out.reserve((source.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < source.size(); i += 3) {
    const std::size_t take = source.size() - i < 3 ? source.size() - i : 3;
    uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto byte = k < take ? static_cast<unsigned char>(source[i + k]) : 0u;
      group = (group << 8) | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // take bytes need take + 1 digits: the single byte 0x4D makes group 0x4D0000, whose first
      // two digits are 19 and 16, giving "TQ==".
      out.push_back(k <= take ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
  }
  return out;
}

std::string Utility::Base64Decode(std::string_view base64Str) {
  std::string digits;
  digits.reserve(base64Str.size());
  const int padding = StripAndCheck(base64Str, digits);
  const std::size_t dataDigits = digits.size() - padding;
  std::string out;
  out.reserve(digits.size() / 4 * 3);
  uint32_t bits = 0;
  int bitCount = 0;
  for (std::size_t i = 0; i < dataDigits; ++i) {
    bits = (bits << 6) | static_cast<uint32_t>(DigitValue(digits[i], i));
    bitCount += 6;
    // Two digits bring 12 bits: one byte goes out and 4 bits wait for the next digit. Bits still
    // waiting after the last digit are dropped.
    if (bitCount >= 8) {
      bitCount -= 8;
      out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  return Utf8::ReplaceIllFormed(out);
}

std::vector<uint8_t> Utility::StringToBytes(std::string_view source) {
  return {source.begin(), source.end()};
}

std::string Utility::BytesToString(std::span<const uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  return Utf8::IsValid(text) ? text : std::string();
}

}  // namespace util

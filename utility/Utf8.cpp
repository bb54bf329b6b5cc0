#include "utility/Utf8.h"

namespace util {

namespace {

// What a lead byte allows after it. The range of the second byte rules out overlong forms,
// surrogates and values above U+10FFFF; every later byte is a plain continuation byte.
struct Lead {
  int length;               // bytes in the sequence, 0 when the byte cannot start one
  char32_t bits;            // payload of the lead byte
  unsigned char secondMin;  // the range of the second byte
  unsigned char secondMax;
};

constexpr unsigned char kContinuationMin = 0x80;
constexpr unsigned char kContinuationMax = 0xBF;

Lead ReadLead(unsigned char byte) {
  if (byte < 0x80) return {1, byte, 0, 0};
  // Continuation bytes, and C0 and C1, which could only start overlong forms.
  if (byte < 0xC2) return {0, 0, 0, 0};
  if (byte < 0xE0) return {2, byte & 0x1Fu, kContinuationMin, kContinuationMax};
  if (byte == 0xE0) return {3, 0, 0xA0, kContinuationMax};
  if (byte == 0xED) return {3, 0xD, kContinuationMin, 0x9F};
  if (byte < 0xF0) return {3, byte & 0x0Fu, kContinuationMin, kContinuationMax};
  if (byte == 0xF0) return {4, 0, 0x90, kContinuationMax};
  if (byte < 0xF4) return {4, byte & 0x07u, kContinuationMin, kContinuationMax};
  if (byte == 0xF4) return {4, 4, kContinuationMin, 0x8F};
  return {0, 0, 0, 0};
}

bool IsScalarValue(char32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

bool Utf8::Next(std::string_view text, std::size_t& pos, char32_t& codePoint) {
  const Lead lead = ReadLead(static_cast<unsigned char>(text[pos]));
  std::size_t next = pos + 1;
  if (lead.length == 0) {
    pos = next;
    return false;
  }
  char32_t value = lead.bits;
  for (int i = 1; i < lead.length; ++i, ++next) {
    const bool second = i == 1;
    const unsigned char low = second ? lead.secondMin : kContinuationMin;
    const unsigned char high = second ? lead.secondMax : kContinuationMax;
    // Past the end reads as 0, which no sequence allows.
    const unsigned char byte = next < text.size() ? static_cast<unsigned char>(text[next]) : 0;
    if (byte < low || byte > high) {
      pos = next;  // the bytes read so far are one ill-formed subpart
      return false;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  pos = next;
  codePoint = value;
  return true;
}

bool Utf8::IsValid(std::string_view text) {
  std::size_t pos = 0;
  char32_t codePoint = 0;
  while (pos < text.size()) {
    if (!Next(text, pos, codePoint)) return false;
  }
  return true;
}

std::vector<char32_t> Utf8::CodePoints(std::string_view text) {
  std::vector<char32_t> result;
  result.reserve(text.size());
  std::size_t pos = 0;
  char32_t codePoint = 0;
  while (pos < text.size()) {
    result.push_back(Next(text, pos, codePoint) ? codePoint : kReplacement);
  }
  return result;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (char32_t codePoint : CodePoints(text)) {
    if (codePoint < 0x10000) {
      result.push_back(static_cast<char16_t>(codePoint));
    } else {
      const char32_t offset = codePoint - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return result;
}

std::string Utf8::ReplaceIllFormed(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  std::string result;
  result.reserve(text.size() + 2);
  for (char32_t codePoint : CodePoints(text)) Append(result, codePoint);
  return result;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
  if (!IsScalarValue(codePoint)) codePoint = kReplacement;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace util

#include "utility/Utf8.h"

namespace util {

namespace {

struct Lead {
  int length;        // bytes in the sequence, 0 when the byte cannot start one
  char32_t bits;     // payload of the lead byte
  char32_t minimum;  // smallest code point this length may encode
};

Lead ReadLead(unsigned char byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

bool IsScalarValue(char32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

bool Utf8::Next(std::string_view text, std::size_t& pos, char32_t& codePoint) {
  const Lead lead = ReadLead(static_cast<unsigned char>(text[pos]));
  if (lead.length == 0 || pos + lead.length > text.size()) {
    ++pos;
    return false;
  }
  char32_t value = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if ((byte & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  if (value < lead.minimum || !IsScalarValue(value)) {
    ++pos;
    return false;
  }
  pos += lead.length;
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

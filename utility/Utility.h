#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// Text and byte conversions. Text is UTF-8.
class Utility {
 public:
  static std::string Base64Encode(std::string_view source);
  // The decoded bytes. Whitespace is skipped; any other fault raises an ArgumentError.
  static std::string Base64Decode(std::string_view base64Str);

  static std::vector<uint8_t> StringToBytes(std::string_view source);
  // "" when the bytes are not well-formed UTF-8.
  static std::string BytesToString(std::span<const uint8_t> bytes);
};

}  // namespace util

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {
class TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace util {

// Text and byte conversions. Text is UTF-8.
class Utility {
 public:
  static std::string Base64Encode(std::string_view source);
  // The decoded bytes read as UTF-8 text, each ill-formed part replaced by U+FFFD.
  // Whitespace is skipped; any other fault raises an ArgumentError.
  static std::string Base64Decode(std::string_view base64Str);

  static std::vector<uint8_t> StringToBytes(std::string_view source);
  // "" when the bytes are not well-formed UTF-8.
  static std::string BytesToString(std::span<const uint8_t> bytes);

  // The registered type named `TypeName`, or nullptr. A module is the set of types one layer
  // registers under its module name. `TypeName` is a full name, optionally followed by ","
  // and a module name (spaces may follow the comma). Every step takes the name as written,
  // without trimming. The look-up, in order:
  // 1. directly: in the named module, or else among the core types (the engine's module,
  //    which holds the built-in value types);
  // 2. for a dotted name, in the module named like its first segment;
  // 3. in every module, in load order.
  static const engine::TypeInfo* GetType(std::string_view TypeName);
  static const engine::TypeInfo* GetType(std::string_view TypeName,
                                         const engine::TypeRegistry& registry);

  // Whole seconds from 1970-01-01 00:00:00 to now on the UTC+8 wall clock, a half second
  // rounding to the even neighbour; OverflowError outside the 32-bit range.
  static std::int32_t GetTimeStamp();
  // The same for a given UTC time.
  static std::int32_t GetTimeStamp(const engine::DateTime& utcNow);
  // 1970-01-01 00:00:00 plus `timestamp` seconds, without a zone: the UTC+8 wall-clock time.
  static engine::DateTime GetDateTimeFromTimeStamp(std::int32_t timestamp);
};

}  // namespace util

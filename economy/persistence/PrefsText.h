#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eco {

// The text forms the field handlers store, in the invariant culture: "." as the decimal
// point, no group separators. Parsers allow white space around the number and a leading
// sign, and fail with PrefsFormatError naming the key and the text.
class PrefsText {
 public:
  // The shortest text that reads back as the same float ("1.5", "-2", "1E-05").
  static std::string FormatFloat(float value);
  static float ParseFloat(std::string_view text, std::string_view key);
  static std::int32_t ParseInt(std::string_view text, std::string_view key);
  static std::int64_t ParseInt64(std::string_view text, std::string_view key);
  // "True" or "False" in any letter case; false when it is neither.
  static bool TryParseBool(std::string_view text, bool& value);
  static bool ParseBool(std::string_view text, std::string_view key);

  // Pieces between ";", empty ones kept ("" gives one empty piece).
  static std::vector<std::string_view> Split(std::string_view text);
  template <class T, class Format>
  static std::string Join(std::string_view prefix, const std::vector<T>& items, Format format) {
    std::string text(prefix);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += ';';
      text += format(items[i]);
    }
    return text;
  }
  // `text` without its first `count` characters; PrefsFormatError when it is shorter.
  static std::string_view DropPrefix(std::string_view text, std::size_t count,
                                     std::string_view key);

  [[noreturn]] static void Fail(std::string_view key, std::string_view what, std::string_view text);
};

}  // namespace eco

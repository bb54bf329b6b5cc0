/*
 * Converts numbers and booleans to and from stored text and cuts combined values into pieces. The
 * parsers trim the text, have the standard library read it, and accept it only if nothing is left
 * over. Rejected text goes to Fail, which throws, so code after a Fail call runs only for good
 * input. The conversions use from_chars and to_chars, which ignore the process locale.
 */
#include "economy/persistence/PrefsText.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "economy/persistence/PrefsFormatError.h"

namespace eco {

namespace {

// Limits how much of a bad text an error message quotes: a text of 100 characters shows its first
// 64, then "...".
constexpr std::size_t kQuotedLength = 64;

std::string_view Trim(std::string_view text) {
  // std::isspace is undefined for negative values other than EOF, and a plain char can be
  // negative, hence the cast.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The number's text with the surrounding space and a leading "+" removed.
std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  // std::from_chars rejects a leading "+", so "+5" becomes "5". In "+-5" and a lone "+" the sign
  // stays, and the parse then fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& value) {
  text = NumberText(text);
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed: the error code catches empty and out-of-range text, while the end
  // position catches "12abc", where parsing stops successfully after "12".
  return error == std::errc() && at == end;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

}  // namespace

void PrefsText::Fail(std::string_view key, std::string_view what, std::string_view text) {
  std::string quoted(text.substr(0, kQuotedLength));
  if (text.size() > kQuotedLength) quoted += "...";
  throw PrefsFormatError("The stored value of '" + std::string(key) + "' is not " +
                         std::string(what) + ": \"" + quoted + "\"");
}

std::string PrefsText::FormatFloat(float value) {
  char buffer[32];
  // A float's shortest form has at most 9 digits plus sign, point and exponent, so 32 characters
  // are enough and the error code needs no test.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    // to_chars writes "1e-05", while the stored form is "1E-05". ParseFloat reads both.
    if (c == 'e') c = 'E';
  }
  return text;
}

float PrefsText::ParseFloat(std::string_view text, std::string_view key) {
  const std::string_view number = NumberText(text);
  float value = 0.0f;
  const char* end = number.data() + number.size();
  const auto [at, error] = std::from_chars(number.data(), end, value);
  // The message quotes the text as it was stored, before trimming. Infinity passes, since
  // from_chars reads the "inf" that to_chars writes.
  if (error != std::errc() || at != end) Fail(key, "a number", text);
  return value;
}

std::int32_t PrefsText::ParseInt(std::string_view text, std::string_view key) {
  std::int32_t value = 0;
  if (!ParseWhole(text, value)) Fail(key, "a 32-bit integer", text);
  return value;
}

std::int64_t PrefsText::ParseInt64(std::string_view text, std::string_view key) {
  std::int64_t value = 0;
  if (!ParseWhole(text, value)) Fail(key, "a 64-bit integer", text);
  return value;
}

bool PrefsText::TryParseBool(std::string_view text, bool& value) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) {
    value = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    value = false;
    return true;
  }
  // `value` keeps its earlier content when the text is neither word.
  return false;
}

bool PrefsText::ParseBool(std::string_view text, std::string_view key) {
  bool value = false;
  if (!TryParseBool(text, value)) Fail(key, "True or False", text);
  return value;
}

// The pieces are views into `text`, so its storage must outlive them.
std::vector<std::string_view> PrefsText::Split(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // What follows the last ";" is a piece too: "1;2" gives "1" and "2", and "1;" gives "1" and an
  // empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string_view PrefsText::DropPrefix(std::string_view text, std::size_t count,
                                       std::string_view key) {
  // Without this test, substr would throw std::out_of_range for a short text, with no mention of
  // the key.
  if (text.size() < count) Fail(key, "long enough for its prefix", text);
  return text.substr(count);
}

}  // namespace eco
